#pragma once
// Registers the physics components, one line per type in PhysicsTypes.cpp; each type's fields are
// registered beside its class (e.g. engine/physics/BoxCollider.cpp).

namespace engine {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
