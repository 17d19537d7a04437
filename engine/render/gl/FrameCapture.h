#pragma once
// Reads back what was drawn into the current framebuffer and writes it as a PNG.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine::gl {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the bottom up, as GL reads them (origin bottom left)

    // The colour at pixel (x, y), origin bottom left; both must lie inside the image.
    Color At(int x, int y) const;
};

// The current read framebuffer's colour, `width` x `height` pixels from the bottom left.
Image ReadFramebuffer(int width, int height);

// Writes the image top row first, as image viewers expect; false when the file cannot be written.
bool WritePng(const Image& image, const std::string& path);

}  // namespace engine::gl
