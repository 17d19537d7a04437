/*
 * Draws into one row-major buffer of 8-bit RGB bytes, three per pixel with no padding between
 * rows. Each drawing method reduces its shape to pixels and passes them to Blend, which computes
 * the offset, clips and mixes the colour. Outlines and crosses go through Line, and text becomes
 * small rectangles for FillRect. Later shapes therefore mix with or cover earlier ones, so call
 * order decides what ends up on top. WritePng encodes the buffer as it stands at that moment.
 */
#include "app/commands/MapPicture.h"

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace nightwake {

MapPicture::MapPicture(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 3) {
    for (std::size_t i = 0; i < pixels_.size(); i += 3)
        std::copy(background.begin(), background.end(), &pixels_[i]);
}

// Unlike Blend, this does no bounds check: x must be in 0..width-1 and y in 0..height-1.
Rgb MapPicture::At(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

void MapPicture::Blend(int x, int y, Rgb color, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 3];
    for (int c = 0; c < 3; ++c) {
        // Moves each channel the fraction alpha of the way to the colour, rounding halves up: 100
        // towards 201 at 0.5 gives 150.5, stored as 151. Alpha must stay within 0..1, or the
        // result can leave the byte range.
        pixel[c] = static_cast<std::uint8_t>(std::lround(pixel[c] + (color[c] - pixel[c]) * alpha));
    }
}

void MapPicture::FillRect(engine::Vec2 low, engine::Vec2 high, Rgb color, float alpha) {
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(low.x, high.x))));
    // The high edge is exclusive, but partly covered pixels count whole: 2.0 to 5.0 and 2.3 to 4.1
    // both fill columns 2..4. Clamping here keeps the loops short for rectangles far larger than
    // the picture.
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max(low.x, high.x))) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(low.y, high.y))));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max(low.y, high.y))) - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) Blend(x, y, color, alpha);
    }
}

void MapPicture::OutlineRect(engine::Vec2 low, engine::Vec2 high, Rgb color) {
    Line(low, {high.x, low.y}, color);
    Line({high.x, low.y}, high, color);
    Line(high, {low.x, high.y}, color);
    Line({low.x, high.y}, low, color);
}

void MapPicture::FillConvex(const std::vector<engine::Vec2>& corners, Rgb color, float alpha) {
    // Fewer than three corners enclose no area, and corners[0] below needs a non-empty list.
    if (corners.size() < 3) return;
    engine::Vec2 low = corners[0], high = corners[0];
    for (const engine::Vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    // A pixel centre is inside when it lies on one side of every edge, whichever the winding.
    auto inside = [&](engine::Vec2 p) {
        int sign = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const engine::Vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const int side = cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
            // A zero cross product means the point lies on the edge's line, or two neighbouring
            // corners coincide. Neither tells a side, so the other edges decide.
            if (side == 0) continue;
            if (sign == 0) sign = side;
            if (side != sign) return false;
        }
        return true;
    };
    for (int y = std::max(0, static_cast<int>(low.y)); y <= std::min(height_ - 1, static_cast<int>(high.y));
         ++y) {
        for (int x = std::max(0, static_cast<int>(low.x));
             x <= std::min(width_ - 1, static_cast<int>(high.x)); ++x) {
            if (inside({x + 0.5f, y + 0.5f})) Blend(x, y, color, alpha);
        }
    }
}

void MapPicture::Line(engine::Vec2 from, engine::Vec2 to, Rgb color) {
    // The extra step prevents a division by zero when both ends coincide and keeps samples less
    // than a pixel apart, so the line has no gaps. From (0,0) to (4,2) there are 5 steps, 0.8
    // apart in x.
    const int steps =
        static_cast<int>(std::ceil(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)))) + 1;
    for (int i = 0; i <= steps; ++i) {
        const engine::Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        Blend(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), color, 1.0f);
    }
}

void MapPicture::Cross(engine::Vec2 at, float halfSize, Rgb color) {
    Line(at - engine::Vec2(halfSize), at + engine::Vec2(halfSize), color);
    Line(at + engine::Vec2(-halfSize, halfSize), at + engine::Vec2(halfSize, -halfSize), color);
}

void MapPicture::Text(engine::Vec2 at, std::string_view text, Rgb color, int scale) {
    // stb_easy_font gives quads (4 vertices of 16 bytes each) in font units, y down.
    static std::vector<char> quads(64 * 1024);
    // stb_easy_font reads up to a terminating null, which a string_view need not have.
    std::string copy(text);
    const int count =
        stb_easy_font_print(0.0f, 0.0f, copy.data(), nullptr, quads.data(), static_cast<int>(quads.size()));
    for (int q = 0; q < count; ++q) {
        // A quad takes 64 bytes, or 16 floats with four per vertex, so the third vertex starts at
        // v[8].
        const float* v = reinterpret_cast<const float*>(&quads[static_cast<std::size_t>(q) * 64]);
        const engine::Vec2 low(v[0], v[1]), high(v[8], v[9]);  // first and third corners
        FillRect(at + low * static_cast<float>(scale), at + high * static_cast<float>(scale), color);
    }
}

engine::Vec2 MapPicture::TextSize(std::string_view text, int scale) {
    std::string copy(text);
    return engine::Vec2(static_cast<float>(stb_easy_font_width(copy.data())),
                        static_cast<float>(stb_easy_font_height(copy.data()))) *
           static_cast<float>(scale);
}

bool MapPicture::WritePng(const std::filesystem::path& file) const {
    // The last argument is the row stride in bytes. stb returns 0 on failure.
    return stbi_write_png(file.string().c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
}

}  // namespace nightwake
