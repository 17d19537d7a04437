#pragma once
// The part of the screen clear of notches, rounded corners and system bars, as insets in pixels from
// each edge. The platform layer sets the insets; a desktop window has none.

#include "engine/ui/Rect.h"

namespace engine {

struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};

class SafeArea {
public:
    static void SetInsets(const ScreenInsets& insets) { insets_ = insets; }
    static const ScreenInsets& insets() { return insets_; }
    // The screen less the insets, pixels from the bottom left; never smaller than empty.
    static Rect rect();

private:
    static inline ScreenInsets insets_;
};

}  // namespace engine
