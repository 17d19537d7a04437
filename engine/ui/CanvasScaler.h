#pragma once
// Makes its object the root of an interface laid out for a reference resolution: every rect transform
// below it is sized in reference units, and one unit is `scaleFactor()` pixels on the current screen.
// The root's parent rectangle is the screen's safe area, so a root stretched over it keeps its controls
// clear of notches and system bars.
//
// Match modes: MatchWidthOrHeight blends the width and height ratios (0 width, 1 height) on a
// logarithmic scale, so a half match on a screen twice as wide and equally high scales by the square root
// of 2; Expand takes the smaller ratio, so the whole reference rectangle fits on every screen; Shrink takes
// the larger one, so the reference rectangle covers the screen.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class TypeRegistry;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;  // read clamped to [0, 1]

    // Pixels per reference unit on the current screen's safe area.
    float scaleFactor() const;
    // The safe area in reference units: the rectangle the root's own rect transform is placed in.
    Rect canvasRect() const;
};

void RegisterCanvasScaler(TypeRegistry& registry);

}  // namespace engine
