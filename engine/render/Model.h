#pragma once
// A model as a file describes it: a hierarchy of named nodes with their rest poses, the meshes drawn at
// nodes (each with its material, and a skin when joints pose it), the images materials use, and animation
// clips that move nodes over time. Loaded once per file and shared; what the scene does with it (child
// objects for the nodes, drawing, posing) lives with the renderer and the animator.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Skeleton.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// At most this many joints pose one skinned mesh: the GPU takes their matrices as one uniform array.
inline constexpr int kMaxSkinJoints = 64;

// RGBA, 4 bytes a texel, rows from the top of the image down.
struct ModelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Image indices are into the model's images, -1 for none. Factors scale what their images hold.
struct ModelMaterial {
    Color baseColor = Color::White();
    int baseColorImage = -1;
    // Tangent-space normals (red along u, green along v, blue out of the surface); `normalScale` scales
    // their slant.
    int normalImage = -1;
    float normalScale = 1.0f;
    // Roughness in the green channel, metalness in the blue, each times its factor.
    int metallicRoughnessImage = -1;
    float metallic = 1.0f;
    float roughness = 1.0f;
    // Light the surface gives off itself: the factor times the image's colour.
    Vec3 emissive{0.0f};
    int emissiveImage = -1;
    bool doubleSided = false;  // drawn from behind too; otherwise only its front faces draw

    // Whether it needs more than the base colour to draw: a normal, metallic-roughness or emissive map,
    // or light of its own.
    bool HasSurfaceMaps() const {
        return normalImage >= 0 || metallicRoughnessImage >= 0 || emissiveImage >= 0 || emissive != Vec3(0.0f);
    }
};

struct ModelSkin {
    std::vector<int> joints;         // node per joint
    std::vector<Mat4> inverseBind;   // per joint: mesh space to the joint's space at bind time
};

struct ModelPart {
    Mesh mesh;
    int node = -1;      // the node it is drawn at (ignored for skinned parts: the joints place them)
    int material = -1;  // index into the model's materials, or -1 for plain white
    int skin = -1;      // index into the model's skins, or -1
    // Skinned parts: per joint, the box of the vertices it moves, in the joint's bind space (empty size and
    // `jointHasVertices` false for joints that move none). Posed bounds are these boxes placed by the joints.
    std::vector<Bounds> jointBounds;
    std::vector<bool> jointHasVertices;
};

struct Model : AnimatedModel {
    std::vector<ModelPart> parts;
    std::vector<ModelSkin> skins;
    std::vector<ModelMaterial> materials;
    // Shared with the other models that carry the same picture.
    std::vector<std::shared_ptr<const ModelImage>> images;
    // Box around every part at its node's rest pose, in the model's space.
    Bounds bounds;

    // The rest pose of node `index` relative to the model's root.
    Mat4 RestMatrix(int index) const;
};

}  // namespace engine
