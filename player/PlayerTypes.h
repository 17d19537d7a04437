#pragma once
// Registers the player's component types, one line per type in PlayerTypes.cpp; each type's fields are
// registered beside its class (e.g. player/HeldItem.cpp).

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& registry);

}  // namespace game
