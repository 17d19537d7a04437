#pragma once
// The fields every graphic type registers first: its colour and whether it stops pointer presses.

#include "engine/registry/TypeBuilder.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
void AddGraphicFields(TypeBuilder<T>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
