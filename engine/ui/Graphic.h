#pragma once
// A UI element that draws (an image or a text) with a colour. While `raycastTarget`, pointer presses on
// its rectangle stop at it. Graphics draw in the sorting order of their Canvas (see Canvas.h), then in
// hierarchy order: parents before children, earlier siblings before later ones, earlier root objects
// before later ones.

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The RectTransform of its object (nullptr when it has none: such a graphic neither draws nor hits).
    RectTransform* rectTransform() const;
    // Its colour's alpha times the alpha of every CanvasGroup on it and its ancestors.
    float effectiveAlpha() const;

    // Enabled graphics of active objects, in creation order.
    static const std::vector<Graphic*>& allGraphics();
    // Fills `out` (cleared first, its capacity reused) with the enabled graphics in drawing order.
    static void GatherInDrawOrder(std::vector<Graphic*>& out);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;
};

// True when `a` draws before `b` (sorting order, then hierarchy order).
bool DrawsBefore(const Graphic& a, const Graphic& b);

}  // namespace engine
