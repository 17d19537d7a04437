#pragma once
// Everything one frame draws, gathered from the scene: the view, the lights and their shadow maps, the
// fog and the meshes. The containers are reused from frame to frame so that gathering allocates nothing
// in steady state.

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine::gl {

class GpuMesh;
class GpuTexture;

// Lights given a shadow map in one frame.
inline constexpr int kMaxShadowedLights = 3;

struct LightData {
    bool directional = false;
    Vec3 position{0.0f};
    Vec3 direction = kForward;  // where it shines
    Vec3 color{1.0f};           // colour times intensity
    float range = 10.0f;
    float spotAngle = 0.0f;  // full cone angle in degrees; 0 for a point light
    bool shadows = false;    // asks for a shadow map
    int shadowLayer = -1;    // its map this frame (an index into RenderFrame::shadows), -1 for none
};

// One light's shadow map: the light (an index into RenderFrame::lights) and the view it is drawn from.
struct ShadowView {
    int light = -1;
    Mat4 viewProjection{1.0f};
};

struct FogData {
    enum class Mode { None, Linear, Exponential, ExponentialSquared };
    Mode mode = Mode::None;
    Color color = Color::Black();
    float start = 0.0f;
    float end = 300.0f;
    float density = 0.01f;
};

// A material's maps beyond its base colour, drawn by the surface-map shader variant. A map left out reads
// as a flat surface (normal) or white (the others, so their factors hold alone).
struct SurfaceMaps {
    const GpuTexture* normal = nullptr;
    const GpuTexture* metallicRoughness = nullptr;
    const GpuTexture* emissive = nullptr;
    float normalScale = 1.0f;
    float metallic = 1.0f;
    float roughness = 1.0f;
    Vec3 emission{0.0f};  // in the frame's colour, like `color`
};

struct DrawItem {
    const GpuMesh* mesh = nullptr;
    const GpuTexture* texture = nullptr;  // nullptr: untextured
    Mat4 model{1.0f};
    Color color = Color::White();
    // The world box the mesh fills: a point or spot light lights it only when its range reaches the
    // box. Unbounded by default: every light reaches it.
    Bounds bounds{Vec3(0.0f), Vec3(std::numeric_limits<float>::infinity())};
    bool inView = true;         // false: outside the camera's view, drawn only into shadow maps
    bool doubleSided = false;   // its back faces draw too (open surfaces); otherwise they are culled
    bool castsIntoMap = false;  // scratch of the shadow pass
    bool mapped = false;        // drawn with `maps` by the surface-map variant
    SurfaceMaps maps{};
    // A skinned mesh: its joints' matrices are the frame's `joints` from `firstJoint` on (`model` unused).
    int firstJoint = -1;
    int jointCount = 0;
    // Above 0: the texture repeats every so many world metres on each face instead of following the mesh's
    // texture coordinates.
    float textureWorldSize = 0.0f;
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
    std::array<ShadowView, kMaxShadowedLights> shadows{};
    int shadowCount = 0;
    std::uint32_t shadowMaps = 0;  // the GL texture array holding the maps, 0 while there are none
    // Colours are linear (material colours and textures are decoded from the display's gamma).
    bool linearColour = false;
    // The colour is written for the post pass (PostPass::kEncodeSource) instead of shown as it is.
    bool encodedForPost = false;

    void Clear() {
        lights.clear();
        items.clear();
        joints.clear();
        shadowCount = 0;
    }
};

}  // namespace engine::gl
