#pragma once
// Registers every component type of the game-services folder.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterServicesTypes(engine::TypeRegistry& registry);

}  // namespace game
