/*
 * Turns top-down RGBA pixels into a mip-mapped GL texture, taken from memory, a decoded image file
 * or a single white texel. FromFile and White both go through the constructor, which does the
 * flip, the upload and the sampling setup. A current GL context is needed throughout.
 */
#include "engine/render/gl/GpuTexture.h"

#include <stb_image.h>

#include <algorithm>
#include <vector>

namespace engine::gl {

GpuTexture::GpuTexture(int width, int height, const std::uint8_t* rgba, Wrap wrap)
    : width_(width), height_(height) {
    // Image rows run top down; texture coordinate v = 0 is the bottom, so rows are flipped on upload.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        // With a height of 3, output row 0 copies source row 2, row 1 copies row 1 and row 2
        // copies row 0.
        std::copy_n(rgba + rowBytes * static_cast<std::size_t>(height - 1 - row), rowBytes,
                    flipped.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Must follow the upload, since it builds the smaller levels from level 0. The mipmapped
    // minification filter needs the full chain, or the texture is incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint wrapMode = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
}

GpuTexture::~GpuTexture() {
    glDeleteTextures(1, &texture_);
}

Result<std::unique_ptr<GpuTexture>> GpuTexture::FromFile(const std::string& path, Wrap wrap) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb_image convert to RGBA whatever the file holds; `channels` receives the
    // file's own count.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return Problem{path + ": cannot read image: " + stbi_failure_reason()};
    auto texture = std::make_unique<GpuTexture>(width, height, pixels, wrap);
    // The constructor has already copied the pixels, so the texture does not depend on them.
    stbi_image_free(pixels);
    return texture;
}

std::unique_ptr<GpuTexture> GpuTexture::White() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    return std::make_unique<GpuTexture>(1, 1, white);
}

void GpuTexture::Bind(GLuint unit) const {
    // The unit stays active, so later texture binds land on it too.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture_);
}

}  // namespace engine::gl
