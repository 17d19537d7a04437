/*
 * Packs vertex data into one interleaved buffer, uploads it with its indices, and records the
 * layout in a vertex array object. AttachSkin extends that same vertex array with a second buffer
 * for joints and weights, so Draw needs a single bind for plain and skinned meshes alike. The GL
 * names live as long as the object, and every step that touches them, the destructor included,
 * needs the GL context to be current.
 */
#include "engine/render/gl/GpuMesh.h"

#include <algorithm>
#include <vector>

namespace engine::gl {
namespace {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

GpuMesh::GpuMesh(std::span<const Vec3> positions, std::span<const Vec3> normals, std::span<const Vec2> uvs,
                 std::span<const std::uint32_t> indices)
    : indexCount_(static_cast<GLsizei>(indices.size())) {
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        // Normals and uvs are tested separately against their own lengths, so a short or empty
        // span gives zeros for the remaining vertices instead of reading past its end.
        vertices[i].normal = i < normals.size() ? normals[i] : Vec3(0.0f);
        vertices[i].uv = i < uvs.size() ? uvs[i] : Vec2(0.0f);
    }

    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The element buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray. Draw relies on it and passes nullptr as a byte offset of 0 into this
    // buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);

    glEnableVertexAttribArray(kPositionLocation);
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment. With tightly
    // packed floats the offsets are 0, 12 and 24 in a stride of 32 bytes.
    glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormalLocation);
    glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUvLocation);
    glVertexAttribPointer(kUvLocation, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    glBindVertexArray(0);
}

void GpuMesh::AttachSkin(std::span<const glm::u8vec4> joints, std::span<const Vec4> weights) {
    struct SkinVertex {
        glm::u8vec4 joints;
        Vec4 weights;
    };
    // The shorter span sets the size: 100 joints with 90 weights would upload 90 entries.
    std::vector<SkinVertex> vertices(std::min(joints.size(), weights.size()));
    for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = {joints[i], weights[i]};
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &skinBuffer_);
    // Rebinding GL_ARRAY_BUFFER leaves the position, normal and uv attributes on the first buffer,
    // because their pointers already captured it.
    glBindBuffer(GL_ARRAY_BUFFER, skinBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SkinVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Joint indices as unnormalised bytes read as floats: the GLES 3.0 subset's plainest integer input.
    glEnableVertexAttribArray(kJointsLocation);
    glVertexAttribPointer(kJointsLocation, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(SkinVertex),
                          Offset(offsetof(SkinVertex, joints)));
    glEnableVertexAttribArray(kWeightsLocation);
    glVertexAttribPointer(kWeightsLocation, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                          Offset(offsetof(SkinVertex, weights)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    // Zero means AttachSkin never ran, which is also how skinned() tells.
    if (skinBuffer_) glDeleteBuffers(1, &skinBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::Draw() const {
    // The vertex array stays bound afterwards, so a later element buffer bind would change this
    // mesh unless another vertex array is bound first.
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::gl
