#pragma once
// Triangles uploaded once to the GPU: positions, normals and texture coordinates in one interleaved
// buffer, and 32-bit indices.

#include <cstdint>
#include <span>

#include <glm/gtc/type_precision.hpp>

#include "engine/math/Math.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GpuMesh {
public:
    // Attribute locations the shaders declare.
    static constexpr GLuint kPositionLocation = 0;
    static constexpr GLuint kNormalLocation = 1;
    static constexpr GLuint kUvLocation = 2;
    static constexpr GLuint kJointsLocation = 3;
    static constexpr GLuint kWeightsLocation = 4;

    // `normals` and `uvs` may be empty (zeros are uploaded) or hold one entry per position.
    GpuMesh(std::span<const Vec3> positions, std::span<const Vec3> normals, std::span<const Vec2> uvs,
            std::span<const std::uint32_t> indices);
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
    ~GpuMesh();

    // Adds the joints and weights of a skinned mesh (one per position) in a buffer of their own.
    void AttachSkin(std::span<const glm::u8vec4> joints, std::span<const Vec4> weights);
    bool skinned() const { return skinBuffer_ != 0; }

    void Draw() const;
    int triangleCount() const { return indexCount_ / 3; }

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint skinBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace engine::gl
