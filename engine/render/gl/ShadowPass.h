#pragma once
// Draws the depth of the frame's shadow casters into one layer of a depth texture array per shadow view
// (ChooseShadowViews picks them), for the lit shader to compare against. Only meshes whose bounds lie in a
// light's view are drawn into its map, and never one whose bounds hold the light (the torch's body). A
// map whose view and casters (meshes and their places) are those it was last drawn with is kept as it
// is: still lamps over still furniture cost nothing after their first frame. The array is made at the
// first frame with shadows and made again when the resolution changes; a frame without shadows draws
// nothing. Skinned meshes cast their shadows as posed, by the same joints the lit pass uses.

#include <array>
#include <cstdint>

#include "engine/render/gl/JointUniforms.h"
#include "engine/render/gl/RenderFrame.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

class ShadowPass {
public:
    // Resolution bounds of a map, texels a side.
    static constexpr int kMinResolution = 64;
    static constexpr int kMaxResolution = 4096;

    // Needs a current context with loaded entry points.
    ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;
    ~ShadowPass();

    // Draws the maps of frame.shadows that changed, sets frame.shadowMaps and each item's castsIntoMap
    // (for the last map); leaves the default framebuffer bound.
    void Draw(RenderFrame& frame, int resolution);

    // Maps the last Draw drew again, and the casters it drew into them.
    int lastRedrawCount() const { return lastRedrawCount_; }
    int lastCasterCount() const { return lastCasterCount_; }

private:
    void Allocate(int resolution);
    // Draws the items marked castsIntoMap into the bound layer.
    void DrawCasters(const RenderFrame& frame, const Mat4& viewProjection);

    ShaderProgram program_;
    ShaderProgram skinnedProgram_;
    GLint matrix_ = -1;
    GLint skinnedMatrix_ = -1;
    GLint joints_ = -1;
    JointUniforms jointUniforms_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int resolution_ = 0;
    // What each layer was last drawn from, 0 for nothing yet.
    std::array<std::uint64_t, kMaxShadowedLights> drawn_{};
    int lastRedrawCount_ = 0;
    int lastCasterCount_ = 0;
};

}  // namespace engine::gl
