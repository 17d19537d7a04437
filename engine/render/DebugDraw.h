#pragma once
// Immediate debug drawing for designers: while `enabled`, code submits lines, wire spheres and labels
// in world space each frame, and the scene renderer draws them over the scene. Shapes of earlier frames
// are forgotten, and nothing is collected while disabled. The buffers are reused, so a steady set of
// shapes allocates nothing.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace engine {

struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color = Color::White();
};

// Drawn as three circles, one around each axis.
struct DebugSphere {
    Vec3 center{0.0f};
    float radius = 0.0f;
    Color color = Color::White();
};

struct DebugLabel {
    Vec3 point{0.0f};  // world point the text starts at
    std::string text;
    Color color = Color::White();
};

class DebugDraw {
public:
    // Toggled by F3 in the window and set by `nightwake screenshot --debug`.
    static inline bool enabled = false;

    static void Line(Vec3 from, Vec3 to, Color color);
    static void WireSphere(Vec3 center, float radius, Color color);
    static void Label(Vec3 point, std::string_view text, Color color = Color::White());

    // What the current frame submitted, in call order.
    static std::span<const DebugLine> lines();
    static std::span<const DebugSphere> spheres();
    static std::span<const DebugLabel> labels();

private:
    static void ForgetEarlierFrames();
    static inline std::vector<DebugLine> lines_;
    static inline std::vector<DebugSphere> spheres_;
    static inline std::vector<DebugLabel> labels_;
    static inline std::size_t labelCount_ = 0;  // labels_ keeps its strings beyond this for reuse
    static inline std::uint64_t frame_ = 0;
};

}  // namespace engine
