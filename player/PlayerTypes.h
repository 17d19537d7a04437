#pragma once
// Registers the player's component types (fields and operations by name) with the scene-file registry.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& registry);

}  // namespace game
