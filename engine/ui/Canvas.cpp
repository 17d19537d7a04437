/*
 * Finds a graphic's sorting order by climbing from its own object to the root; the first Canvas
 * met wins, so a nested one replaces the outer order instead of adding to it.
 */
#include "engine/ui/Canvas.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

int SortingOrderOf(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        if (const auto* canvas = t->gameObject().GetComponent<Canvas>()) return canvas->sortingOrder;
    }
    return 0;
}

void RegisterCanvas(TypeRegistry& registry) {
    registry.Add<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
