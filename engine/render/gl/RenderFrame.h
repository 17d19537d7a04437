#pragma once
// Everything one frame draws, gathered from the scene: the view, the lights, the fog and the meshes.
// The containers are reused from frame to frame so that gathering allocates nothing in steady state.

#include <vector>

#include <limits>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine::gl {

class GpuMesh;
class GpuTexture;

struct LightData {
    bool directional = false;
    Vec3 position{0.0f};
    Vec3 direction = kForward;  // where it shines
    Vec3 color{1.0f};           // colour times intensity
    float range = 10.0f;
    float spotAngle = 0.0f;  // full cone angle in degrees; 0 for a point light
};

struct FogData {
    enum class Mode { None, Linear, Exponential, ExponentialSquared };
    Mode mode = Mode::None;
    Color color = Color::Black();
    float start = 0.0f;
    float end = 300.0f;
    float density = 0.01f;
};

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const GpuTexture* texture = nullptr;  // nullptr: untextured
    Mat4 model{1.0f};
    Color color = Color::White();
    // The world box the mesh fills: a point or spot light lights it only when its range reaches the
    // box. Unbounded by default: every light reaches it.
    Bounds bounds{Vec3(0.0f), Vec3(std::numeric_limits<float>::infinity())};
    // A skinned mesh: its joints' matrices are the frame's `joints` from `firstJoint` on (`model` unused).
    int firstJoint = -1;
    int jointCount = 0;
};

struct RenderFrame {
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0.0f};
    Color clearColor = Color::Black();
    Vec3 ambient{0.2f};
    FogData fog;
    std::vector<LightData> lights;
    std::vector<DrawItem> items;
    std::vector<Mat4> joints;  // every skinned item's joint matrices, one run per item

    void Clear() {
        lights.clear();
        items.clear();
        joints.clear();
    }
};

}  // namespace engine::gl
