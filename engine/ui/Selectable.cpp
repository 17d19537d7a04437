/*
 * Decides whether a control accepts input: its own state comes first, then one non-interactable
 * CanvasGroup anywhere up to the root is enough to refuse.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const auto* group = t->gameObject().GetComponent<CanvasGroup>();
        if (group && !group->interactable) return false;
    }
    return true;
}

}  // namespace engine
