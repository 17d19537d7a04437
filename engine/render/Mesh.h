#pragma once
// A triangle mesh in memory: positions, normals and texture coordinates per vertex, three indices per
// triangle wound so that (v1 - v0) x (v2 - v0) points out of the surface, and the bounds of its positions.
// A skinned mesh also has, per vertex, up to four joints (indices into its skin's joint list) and their
// weights, which add up to 1.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<glm::u8vec4> joints;  // empty unless skinned
    std::vector<Vec4> weights;        // one per joint entry
    Bounds bounds;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Sets `bounds` from the positions.
    void RecalculateBounds();
};

// The shared mesh of a primitive: "box" (1 unit cube), "plane" (10 x 10 units on y = 0, facing up),
// "sphere" (diameter 1), "capsule" (height 2, diameter 1, along y), "cylinder" (height 2, diameter 1,
// along y); all centred on the origin. nullptr for another name.
const Mesh* PrimitiveMesh(std::string_view name);

}  // namespace engine
