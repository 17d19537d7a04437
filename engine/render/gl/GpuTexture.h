#pragma once
// An RGBA texture on the GPU, mip-mapped; repeated across a surface (meshes) or clamped at its edges
// (interface images, whose edges must not bleed into each other).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GpuTexture {
public:
    enum class Wrap { Repeat, ClampToEdge };

    // `rgba` holds width * height * 4 bytes, rows from the top of the image down.
    GpuTexture(int width, int height, const std::uint8_t* rgba, Wrap wrap = Wrap::Repeat);
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture();

    // Decodes a PNG, JPEG, BMP or TGA file; the problem names the file when it cannot.
    static Result<std::unique_ptr<GpuTexture>> FromFile(const std::string& path, Wrap wrap = Wrap::Repeat);
    // A single white texel: what untextured materials sample.
    static std::unique_ptr<GpuTexture> White();

    void Bind(GLuint unit) const;
    GLuint id() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine::gl
