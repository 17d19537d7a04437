#pragma once
// Draws the depth of the frame's shadow casters into one layer of a depth texture array per shadow view
// (ChooseShadowViews picks them), for the lit shader to compare against. Only meshes whose bounds lie in a
// light's view are drawn into its map, and never one whose bounds hold the light (the torch's body). The array is made at the first frame with shadows and made again
// when the resolution changes; a frame without shadows draws nothing.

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

    // Draws the maps of frame.shadows and sets frame.shadowMaps; leaves the default framebuffer bound.
    void Draw(RenderFrame& frame, int resolution);

    // Casters drawn into the maps by the last Draw, counted once per map.
    int lastCasterCount() const { return lastCasterCount_; }

private:
    void Allocate(int resolution);

    ShaderProgram program_;
    GLint modelViewProjection_ = -1;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    int resolution_ = 0;
    int lastCasterCount_ = 0;
};

}  // namespace engine::gl
