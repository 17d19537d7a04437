#pragma once
// An RGB picture drawn on the CPU for `nightwake map`: filled and outlined rectangles, convex polygons,
// lines, marks and text in stb_easy_font's small built-in font, written as PNG. Coordinates are pixels
// from the top left; whatever falls outside the picture is clipped.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace nightwake {

using Rgb = std::array<std::uint8_t, 3>;

class MapPicture {
public:
    MapPicture(int width, int height, Rgb background);

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb At(int x, int y) const;

    // `alpha` blends the colour over what is there (1 covers it).
    void FillRect(engine::Vec2 low, engine::Vec2 high, Rgb color, float alpha = 1.0f);
    void OutlineRect(engine::Vec2 low, engine::Vec2 high, Rgb color);
    // A convex polygon, its corners in either winding.
    void FillConvex(const std::vector<engine::Vec2>& corners, Rgb color, float alpha);
    void Line(engine::Vec2 from, engine::Vec2 to, Rgb color);
    void Cross(engine::Vec2 at, float halfSize, Rgb color);
    // Text with its top left at `at`, each font unit `scale` pixels.
    void Text(engine::Vec2 at, std::string_view text, Rgb color, int scale = 1);
    // The size `Text` would cover, in pixels.
    static engine::Vec2 TextSize(std::string_view text, int scale = 1);

    bool WritePng(const std::filesystem::path& file) const;

private:
    void Blend(int x, int y, Rgb color, float alpha);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace nightwake
