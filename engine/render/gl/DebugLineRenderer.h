#pragma once
// Draws the frame's DebugDraw lines and wire spheres as unlit coloured GL lines over the scene, without
// depth testing, so that what a wall or the monster's own body hides still shows. One program and one
// vertex buffer serve every frame; both buffers only grow, so a steady set of shapes allocates nothing.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

class DebugLineRenderer {
public:
    // Needs a current context with loaded entry points.
    DebugLineRenderer();
    DebugLineRenderer(const DebugLineRenderer&) = delete;
    DebugLineRenderer& operator=(const DebugLineRenderer&) = delete;
    ~DebugLineRenderer();

    // Draws into the current framebuffer over what is there, through `viewProjection`.
    void Draw(const Mat4& viewProjection);

private:
    struct Vertex {
        Vec3 position;
        Color color;
    };

    void Gather();
    void AddLine(Vec3 from, Vec3 to, Color color);
    void AddCircle(Vec3 center, Vec3 axisU, Vec3 axisV, Color color);
    void Upload();

    ShaderProgram program_;
    GLint viewProjection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::size_t bufferCapacity_ = 0;  // vertices the GL buffer holds
    std::vector<Vertex> vertices_;
};

}  // namespace engine::gl
