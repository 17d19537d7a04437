#pragma once
// Lifts a UI subtree out of hierarchy order: graphics below a Canvas draw, and take presses, by its
// `sortingOrder` first (higher over lower; graphics under no Canvas count as order 0) and by hierarchy
// order within one order. The nearest Canvas on a graphic or its ancestors decides. A message nested
// in the player's interface can so stay readable over a panel that a later root opens.

#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class TypeRegistry;

class Canvas : public Component {
public:
    int sortingOrder = 0;
};

// The sorting order of the nearest Canvas on `graphic`'s object or its ancestors; 0 when none.
int SortingOrderOf(const Graphic& graphic);

void RegisterCanvas(TypeRegistry& registry);

}  // namespace engine
