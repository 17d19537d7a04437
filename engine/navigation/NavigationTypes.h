#pragma once
// Registers the navigation components with the component registry.

namespace engine {

class TypeRegistry;

void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
