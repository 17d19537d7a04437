#pragma once
// Places a UI element inside its parent's rectangle (the nearest ancestor with a RectTransform, else the
// screen). The anchors are fractions of the parent rectangle: equal anchors pin the element to a point,
// different anchors stretch it with the parent. `sizeDelta` is the element's size minus the anchors'
// span; `anchoredPosition` is where the pivot sits relative to the anchor point the pivot picks
// (the anchors blended by the pivot). The anchored position is the x and y of the object's local position,
// so moving the transform moves the element.

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class TypeRegistry;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // The element's rectangle relative to its pivot (as in the element's own space).
    Rect rect() const;
    // The element's rectangle on the screen in pixels, from the current screen size and parents.
    Rect screenRect() const;
    // The element's rectangle in its interface's units (pixels when no CanvasScaler is above it).
    Rect layoutRect() const;
    // The rectangle it is placed in, in the same units: the parent element's, the scaler's safe area, or
    // the whole screen.
    Rect parentLayoutRect() const;
    RectTransform* parentRect() const;
    // Pixels per unit of this element's layout: the nearest CanvasScaler's factor, else 1.
    float scaleFactor() const;

private:
    Rect LocalRectIn(const Rect& parent) const;
};

void RegisterRectTransform(TypeRegistry& registry);

}  // namespace engine
