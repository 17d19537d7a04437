/*
 * Turns the queued debug shapes into one flat list of vertices, two per segment, and draws them
 * with a single GL_LINES call. Each Draw runs the whole path: Gather rebuilds vertices_ on the
 * CPU, Upload copies it into the bound vertex buffer, and the draw call reads it through the
 * layout the constructor recorded in the vertex array.
 */
#include "engine/render/gl/DebugLineRenderer.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/DebugDraw.h"

namespace engine::gl {
namespace {

// Segments of each circle of a wire sphere.
constexpr int kCircleSegments = 32;
// Enough for a few dozen shapes without growing.
constexpr std::size_t kReservedVertices = 4096;

constexpr const char* kLineVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kLineFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// glVertexAttribPointer takes its byte offset into the bound buffer in the form of a pointer.
void* Offset(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

DebugLineRenderer::DebugLineRenderer() : program_(kLineVertexShader, kLineFragmentShader) {
    viewProjection_ = program_.Uniform("uViewProjection");
    vertices_.reserve(kReservedVertices);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    // This call records the buffer bound to GL_ARRAY_BUFFER in the vertex array, so both must be
    // bound before it.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

DebugLineRenderer::~DebugLineRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void DebugLineRenderer::AddLine(Vec3 from, Vec3 to, Color color) {
    vertices_.push_back({from, color});
    vertices_.push_back({to, color});
}

// The axes carry the radius in their length. The circle starts at center + axisU and takes 32
// steps of 11.25 degrees, the last one closing it, so it adds 64 vertices and a sphere adds 192.
void DebugLineRenderer::AddCircle(Vec3 center, Vec3 axisU, Vec3 axisV, Color color) {
    Vec3 previous = center + axisU;
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kCircleSegments;
        const Vec3 next = center + axisU * std::cos(angle) + axisV * std::sin(angle);
        AddLine(previous, next, color);
        previous = next;
    }
}

void DebugLineRenderer::Gather() {
    vertices_.clear();
    for (const DebugLine& line : DebugDraw::lines()) AddLine(line.from, line.to, line.color);
    for (const DebugSphere& sphere : DebugDraw::spheres()) {
        const float r = sphere.radius;
        AddCircle(sphere.center, {r, 0, 0}, {0, r, 0}, sphere.color);
        AddCircle(sphere.center, {0, r, 0}, {0, 0, r}, sphere.color);
        AddCircle(sphere.center, {0, 0, r}, {r, 0, 0}, sphere.color);
    }
}

void DebugLineRenderer::Upload() {
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    if (vertices_.size() > bufferCapacity_) {
        // Sizing by the vector's capacity instead of its size leaves room to spare: after the
        // constructor's reserve, even a first upload of two vertices allocates at least 4096.
        bufferCapacity_ = vertices_.capacity();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(Vertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
}

void DebugLineRenderer::Draw(const Mat4& viewProjection) {
    Gather();
    if (vertices_.empty()) return;
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(vertexArray_);
    // Binding the vertex array does not restore the GL_ARRAY_BUFFER binding, which Upload writes
    // through.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    Upload();
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
}

}  // namespace engine::gl
