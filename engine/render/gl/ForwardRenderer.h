#pragma once
// Draws a RenderFrame into the current framebuffer with the lit shader: one pass of the opaque meshes in
// view, with depth testing, in the frame's order (nearest first, so hidden surfaces are not shaded). Each
// mesh is lit by the directional lights and the point and spot lights whose range reaches its bounds, at
// most kMaxLights of them, directional first, then the nearest; the frame's shadow maps darken them.

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/render/gl/GpuTexture.h"
#include "engine/render/gl/LitShaderSource.h"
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
        GLint lightPositionRange, lightColor, lightDirection, lightConeShadow, fogMode, fogColor, fogParams;
        GLint shadowMaps, shadowMatrix, linearTexture, encodeForPost;
        GLint joints;  // the skinning variant's joint matrices (-1 in the plain program)
    };

    // A light as the shader takes it.
    struct PackedLight {
        Vec4 positionRange;
        Vec3 color;
        Vec3 direction;
        Vec3 coneShadow;  // cone outer and inner cosines, shadow map layer
    };
    // The lights one mesh is lit by, as indices into the frame's lights.
    struct LightSelection {
        std::array<int, kMaxLights> lights{};
        int count = 0;
        friend bool operator==(const LightSelection& a, const LightSelection& b) {
            return a.count == b.count &&
                   std::equal(a.lights.begin(), a.lights.begin() + a.count, b.lights.begin());
        }
    };

    static Locations LocationsOf(const ShaderProgram& program);
    void UploadFrameUniforms(const RenderFrame& frame, const Locations& at);
    LightSelection SelectLights(const RenderFrame& frame, const Bounds& bounds) const;
    void UploadLights(const LightSelection& selection, const Locations& at) const;
    // Draws the frame's skinned items with the skinning variant, or the others with the plain program.
    void DrawItems(const RenderFrame& frame, bool skinned);
    void UploadJoints(const RenderFrame& frame, const DrawItem& item);
    // Culls the item's back faces unless it is double-sided, minding a mirroring transform.
    static void SetFaces(const DrawItem& item);

    ShaderProgram program_;
    ShaderProgram skinnedProgram_;
    Locations at_{};
    Locations skinnedAt_{};
    std::array<float, 64 * 12> jointRows_{};  // the joints of one item as the shader takes them
    std::unique_ptr<GpuTexture> white_;
    std::vector<PackedLight> packed_;  // this frame's lights, reused from frame to frame
};

}  // namespace engine::gl
