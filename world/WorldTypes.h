#pragma once
// Registers the world mechanisms' component types, one line per type in WorldTypes.cpp; each type's
// fields are registered beside its class (e.g. world/OpenDoor.cpp).

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& registry);

}  // namespace game
