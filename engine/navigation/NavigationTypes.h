#pragma once
// Registers the navigation components, one line per type in NavigationTypes.cpp; each type's fields are
// registered beside its class (e.g. engine/navigation/NavMeshSettings.cpp).

namespace engine {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
