/*
 * Copies the framebuffer into an RGBA byte image, bottom row first, and turns it over only while
 * writing the PNG.
 */
#include "engine/render/gl/FrameCapture.h"

#include <stb_image_write.h>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

Color Image::At(int x, int y) const {
    // Four bytes per pixel: in an image 10 wide, pixel (2, 1) starts at byte 48.
    const std::size_t index =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[index] / 255.0f, rgba[index + 1] / 255.0f, rgba[index + 2] / 255.0f,
            rgba[index + 3] / 255.0f};
}

Image ReadFramebuffer(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // Rows are packed without padding, matching the size of the vector and the stride used
    // elsewhere.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

bool WritePng(const Image& image, const std::string& path) {
    const int stride = image.width * 4;
    // Start at the last row and walk backwards, so the top row comes first without a copy.
    const std::uint8_t* topRow = image.rgba.data() + static_cast<std::size_t>(stride) * (image.height - 1);
    // The negative stride makes the writer step down through memory from topRow.
    return stbi_write_png(path.c_str(), image.width, image.height, 4, topRow, -stride) != 0;
}

}  // namespace engine::gl
