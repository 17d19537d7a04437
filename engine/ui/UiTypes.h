#pragma once
// Registers the UI components, one line per type in UiTypes.cpp; each type's fields are
// registered beside its class (e.g. engine/ui/RectTransform.cpp).

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
