#pragma once
// Draws a RenderFrame into the current framebuffer with the lit shader: one pass of the opaque meshes in
// view, with depth testing, in the frame's order (nearest first, so hidden surfaces are not shaded). Each
// mesh is lit by the directional lights and the point and spot lights whose range reaches its bounds, at
// most kMaxLights of them, directional first, then the nearest; the frame's shadow maps darken them.
// Four programs: plain or skinned, each without or with the surface maps; an item is drawn by the one it
// needs, so items without maps cost no more than the plain shader.

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/render/gl/GpuTexture.h"
#include "engine/render/gl/JointUniforms.h"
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
        GLint textureScale;
        // The surface-map variant's (-1 in the others).
        GLint normalMap, metallicRoughnessMap, emissiveMap, surface, emissive;
    };
    // A program and where its uniforms are.
    struct Variant {
        Variant(bool skinned, bool mapped);
        ShaderProgram program;
        Locations at;
        bool skinned;
        bool mapped;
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
    // Draws the frame's items that need this variant.
    void DrawItems(const RenderFrame& frame, const Variant& variant);
    void BindSurfaceMaps(const DrawItem& item, const Locations& at) const;
    // Culls the item's back faces unless it is double-sided, minding a mirroring transform.
    static void SetFaces(const DrawItem& item);

    std::array<Variant, 4> variants_;
    JointUniforms joints_;
    std::unique_ptr<GpuTexture> white_;
    std::unique_ptr<GpuTexture> flatNormal_;  // what a material without a normal map samples
    std::vector<PackedLight> packed_;  // this frame's lights, reused from frame to frame
};

}  // namespace engine::gl
