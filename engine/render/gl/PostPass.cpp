/*
 * Gives the scene an offscreen colour and depth target, then draws that target over the window
 * with one triangle whose fragment shader applies the effects. A frame calls BeginScene, draws the
 * scene, then calls Show, which samples the texture the scene was drawn into. Colours in the
 * target are encoded as EncodeSource does, and the fragment shader undoes this with 4 * e * e
 * before anything else. The target is created on the first BeginScene and reallocated when its
 * size changes.
 */
#include "engine/render/gl/PostPass.h"

#include <algorithm>
#include <cmath>

namespace engine::gl {
namespace {

// One triangle that covers the screen, its corners made from the vertex index.
constexpr const char* kPostVertexShader = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Tone mapping by the fitted filmic curve of Narkowicz: near linear in the dark, bright light rolled off
// toward white. The display gamma is 2 (a square root: one instruction, where a power of 2.2 costs two
// transcendentals a channel on a software rasteriser). Grain is an integer hash of the pixel and the
// frame's seed, centred on 0.
constexpr const char* kPostFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform float uBrightness;
uniform bool uToneMapping;
uniform bool uGamma;
uniform float uVignette;
uniform float uGrain;
uniform highp uint uGrainSeed;  // integers are only mediump by default in a GLES fragment shader
out vec4 fragColor;

void main() {
    vec3 encoded = texture(uScene, vUv).rgb;
    vec3 color = 4.0 * encoded * encoded * uBrightness;
    if (uToneMapping) color = (color * (2.51 * color + 0.03)) / (color * (2.43 * color + 0.59) + 0.14);
    color = clamp(color, 0.0, 1.0);
    vec2 fromCentre = vUv - 0.5;
    color *= 1.0 - uVignette * smoothstep(0.1, 0.5, dot(fromCentre, fromCentre));
    if (uGamma) color = sqrt(color);
    if (uGrain > 0.0) {
        highp uvec2 pixel = uvec2(gl_FragCoord.xy);
        highp uint hash = (pixel.x * 1973u + pixel.y * 9277u + uGrainSeed * 26699u) | 1u;
        hash ^= hash >> 15;
        hash *= 0x2c1b3c6du;
        hash ^= hash >> 12;
        float noise = float(hash & 0xffffu) / 65535.0;
        color = clamp(color + (noise - 0.5) * 2.0 * uGrain, 0.0, 1.0);
    }
    fragColor = vec4(color, 1.0);
}
)";

}  // namespace

PostPass::PostPass() : program_(kPostVertexShader, kPostFragmentShader) {
    const GLuint id = program_.id();
    auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
    // Filled by position, so this order must match the fields of Locations.
    at_ = {at("uScene"),    at("uBrightness"), at("uToneMapping"), at("uGamma"),
           at("uVignette"), at("uGrain"),      at("uGrainSeed")};
    // Holds no attributes: the vertex shader works from gl_VertexID alone, but a core profile
    // still refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vertexArray_);
}

PostPass::~PostPass() {
    // The depth, colour and framebuffer names are still 0 if BeginScene never ran; GL ignores 0 in
    // these deletes.
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

Vec3 PostPass::EncodeSource(Vec3 colour) {
    // A colour of 1 becomes 0.5 and 4 becomes 1, the most an 8-bit channel can hold. Negative
    // input is raised to 0 first, as its square root would be NaN.
    return glm::sqrt(glm::max(colour, Vec3(0.0f)) * 0.25f);
}

void PostPass::BeginScene(int width, int height) {
    // A minimised window can ask for a size of 0, which would leave the framebuffer incomplete.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (framebuffer_ == 0) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // width_ and height_ start at 0 while the request is at least 1, so the first call always
    // allocates. The viewport and clearing are left to the code that draws the scene.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has one level, and GL's default minification filter expects mipmaps, so
        // without this it would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        const GLenum colour = GL_COLOR_ATTACHMENT0;
        glDrawBuffers(1, &colour);
    }
}

void PostPass::Show(const PostEffects& effects, int pixelWidth, int pixelHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, pixelWidth, pixelHeight);
    // The triangle must reach every pixel and replace what is there. These three states are not
    // restored, so later drawing has to set what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    glUniform1i(at_.scene, 0);
    glUniform1f(at_.brightness, std::max(effects.brightness, 0.0f));
    glUniform1i(at_.toneMapping, effects.toneMapping ? 1 : 0);
    glUniform1i(at_.gamma, effects.gamma ? 1 : 0);
    glUniform1f(at_.vignette, std::clamp(effects.vignette, 0.0f, 1.0f));
    glUniform1f(at_.grain, std::max(effects.grain, 0.0f));
    glUniform1ui(at_.grainSeed, effects.grainSeed);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vertexArray_);
    // Vertex indices 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a triangle that
    // contains the whole screen square.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Unbound so that the next scene is not drawn into a texture still bound for sampling on this
    // unit.
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine::gl
