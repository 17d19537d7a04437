/*
 * Makes the group's fields and SetAlpha reachable by name; SetAlpha stores its value unclamped,
 * since the clamping happens on reading.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterCanvasGroup(TypeRegistry& registry) {
    registry.Add<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Operation("SetAlpha", &CanvasGroup::SetAlpha);
}

}  // namespace engine
