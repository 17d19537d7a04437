#pragma once
// An RGBA texture on the GPU, repeated and mip-mapped.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

class GpuTexture {
public:
    // `rgba` holds width * height * 4 bytes, rows from the top of the image down.
    GpuTexture(int width, int height, const std::uint8_t* rgba);
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture();

    // Decodes a PNG, JPEG, BMP or TGA file; throws std::runtime_error naming the file when it cannot.
    static std::unique_ptr<GpuTexture> FromFile(const std::string& path);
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
