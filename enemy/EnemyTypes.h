#pragma once
// Registers the enemy's component types (fields, operations and statics by name) with the scene-file
// registry.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& registry);

}  // namespace game
