/*
 * Turns the safe area and the reference resolution into one scale factor, then divides the safe
 * area by it to get the root rectangle in reference units. Nothing is cached, so a change of
 * screen size, insets or fields shows at the next call.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/SafeArea.h"

namespace engine {

float CanvasScaler::scaleFactor() const {
    const Rect area = SafeArea::rect();
    // An empty area or reference would make a ratio zero or infinite, and canvasRect divides by
    // the result.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || area.width <= 0.0f ||
        area.height <= 0.0f) {
        return 1.0f;
    }
    const float widthRatio = area.width / referenceResolution.x;
    const float heightRatio = area.height / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios of 4 and 1 at match 0.5 have logarithms 2 and 0, which blend to 1 and give a scale of
    // 2; a plain average would give 2.5.
    return std::exp2(std::lerp(std::log2(widthRatio), std::log2(heightRatio), match));
}

Rect CanvasScaler::canvasRect() const {
    const Rect area = SafeArea::rect();
    const float scale = scaleFactor();
    return {area.x / scale, area.y / scale, area.width / scale, area.height / scale};
}

void RegisterCanvasScaler(TypeRegistry& registry) {
    registry.Add<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Enum("screenMatchMode", &CanvasScaler::screenMatchMode,
              {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
               {"Expand", ScreenMatchMode::Expand},
               {"Shrink", ScreenMatchMode::Shrink}})
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
