#pragma once
// Registration of the engine types that belong to no binding module: Camera.

namespace engine {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
