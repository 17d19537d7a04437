/*
 * Computes an element's rectangle from its anchors, pivot and size delta, recursing through
 * parentLayoutRect and layoutRect up to a CanvasScaler or the screen. All of that happens in
 * layout units; screenRect converts to pixels as the last step. Results are not stored, so each
 * call reflects the current parents and screen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const {
    return Vec2(transform().localPosition());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec3 local = transform().localPosition();
    // The depth is kept, as only x and y belong to the anchored position.
    transform().SetLocalPosition({position, local.z});
}

RectTransform* RectTransform::parentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* rect = t->gameObject().GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

Rect RectTransform::parentLayoutRect() const {
    // A scaler on the element's own object makes it a root, whatever lies above it.
    if (const auto* scaler = gameObject().GetComponent<CanvasScaler>()) return scaler->canvasRect();
    if (const RectTransform* parent = parentRect()) return parent->layoutRect();
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float RectTransform::scaleFactor() const {
    // The climb starts at the element itself, as in parentLayoutRect, so a root with its own
    // scaler uses that one for both its units and its pixels.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (const auto* scaler = t->gameObject().GetComponent<CanvasScaler>()) return scaler->scaleFactor();
    }
    return 1.0f;
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    const Vec2 anchorLow = parent.min() + parent.size() * anchorMin;
    const Vec2 anchorHigh = parent.min() + parent.size() * anchorMax;
    const Vec2 size = anchorHigh - anchorLow + sizeDelta;
    // In a parent 200 wide at x 0, anchors 0 and 1, size delta -20, pivot 0.5 and position 0 give
    // a width of 180 and a pivot at 100, so the element spans 10 to 190.
    const Vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition();
    const Vec2 low = pivotPoint - size * pivot;
    return {low.x, low.y, size.x, size.y};
}

Rect RectTransform::layoutRect() const {
    return LocalRectIn(parentLayoutRect());
}

Rect RectTransform::screenRect() const {
    const Rect units = layoutRect();
    const float scale = scaleFactor();
    return {units.x * scale, units.y * scale, units.width * scale, units.height * scale};
}

Rect RectTransform::rect() const {
    const Rect onScreen = screenRect();
    // The pivot is the origin here: a width of 100 with pivot 0.25 runs from -25 to 75.
    const Vec2 low = -onScreen.size() * pivot;
    return {low.x, low.y, onScreen.width, onScreen.height};
}

void RegisterRectTransform(TypeRegistry& registry) {
    registry.Add<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

}  // namespace engine
