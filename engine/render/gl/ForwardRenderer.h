#pragma once
// Draws a RenderFrame into the current framebuffer with the lit shader: one pass, at most kMaxLights
// lights (the first ones gathered), opaque meshes with depth testing.

#include <memory>

#include "engine/render/gl/GpuTexture.h"
#include "engine/render/gl/RenderFrame.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

class ForwardRenderer {
public:
    // Needs a current context with loaded entry points.
    ForwardRenderer();

    void Draw(const RenderFrame& frame, int pixelWidth, int pixelHeight);

private:
    struct Locations {
        GLint model, normalMatrix, viewProjection, color, texture, ambient, cameraPosition, lightCount;
        GLint lightPositionRange, lightColor, lightDirection, lightCone, fogMode, fogColor, fogParams;
    };

    void UploadFrameUniforms(const RenderFrame& frame) const;

    ShaderProgram program_;
    Locations at_{};
    std::unique_ptr<GpuTexture> white_;
};

}  // namespace engine::gl
