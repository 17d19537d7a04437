/*
 * Trims the insets off the current screen size, counting negative ones as zero; on a screen 100
 * wide, left and right insets of 60 leave width 0 at x 60.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {

Rect SafeArea::rect() {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    const float left = std::clamp(insets_.left, 0.0f, width);
    const float bottom = std::clamp(insets_.bottom, 0.0f, height);
    return {left, bottom, std::max(0.0f, width - left - std::max(0.0f, insets_.right)),
            std::max(0.0f, height - bottom - std::max(0.0f, insets_.top))};
}

}  // namespace engine
