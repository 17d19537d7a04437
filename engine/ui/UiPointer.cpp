/*
 * Finds the graphic drawn last under a pixel and offers the press to the control on or above it.
 * One graphic is picked first, so a disabled control there ends the matter and nothing beneath it
 * is tried.
 */
#include "engine/ui/UiPointer.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

bool BlocksRays(const Graphic& graphic) {
    if (!graphic.raycastTarget) return false;
    // The walk starts at the graphic's own transform, so a CanvasGroup on the same object counts
    // too.
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        const auto* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && !group->blocksRaycasts) return false;
    }
    return true;
}

}  // namespace

Graphic* UiHitTest(Vec2 pixel) {
    Graphic* topmost = nullptr;
    for (Graphic* graphic : Graphic::allGraphics()) {
        const RectTransform* rect = graphic->rectTransform();
        if (!rect || !rect->screenRect().Contains(pixel) || !BlocksRays(*graphic)) continue;
        // The scan does not rely on the list's order; it keeps whichever draws later.
        if (!topmost || DrawsBefore(*topmost, *graphic)) topmost = graphic;
    }
    return topmost;
}

UiPress UiPointerDown(Vec2 pixel) {
    Graphic* hit = UiHitTest(pixel);
    if (!hit) return UiPress::Missed;
    Selectable* control = hit->gameObject().GetComponentInParent<Selectable>();
    // Decided before the press: a control may switch itself off when pressed and still keeps the press.
    if (!control || !control->IsInteractable()) return UiPress::OverGraphic;
    control->OnPointerDown(pixel);
    return UiPress::TakenByControl;
}

}  // namespace engine
