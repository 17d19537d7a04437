#pragma once
// The scene drawn into a texture of its own, at the render scale, and shown over the whole window by one
// full-screen pass that scales it up and applies the post effects in this order: brightness (exposure),
// tone mapping, vignette, the display gamma and film grain. The lit shader writes sqrt(colour / 4) into
// the 8-bit target (see EncodeSource), so light above white survives until the tone mapping and the
// dark keeps fine steps (the rasteriser's native format: no conversion per pixel).

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine::gl {

struct PostEffects {
    float brightness = 1.0f;
    bool toneMapping = false;
    bool gamma = false;
    float vignette = 0.0f;        // 0 for none
    float grain = 0.0f;           // 0 for none
    std::uint32_t grainSeed = 0;  // the frame count: the grain changes every frame, the same in every run
};

class PostPass {
public:
    // Needs a current context with loaded entry points.
    PostPass();
    PostPass(const PostPass&) = delete;
    PostPass& operator=(const PostPass&) = delete;
    ~PostPass();

    // What the lit shader writes for a colour (and the clear colour must be): sqrt(colour / 4).
    static Vec3 EncodeSource(Vec3 colour);

    // Binds the scene target, made or resized to `width` x `height`, as the framebuffer to draw into.
    void BeginScene(int width, int height);
    // Draws the target over the default framebuffer of `pixelWidth` x `pixelHeight` with `effects`, and
    // leaves the default framebuffer bound.
    void Show(const PostEffects& effects, int pixelWidth, int pixelHeight);

private:
    struct Locations {
        GLint scene, brightness, toneMapping, gamma, vignette, grain, grainSeed;
    };

    ShaderProgram program_;
    Locations at_{};
    GLuint vertexArray_ = 0;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::gl
