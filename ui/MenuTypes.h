#pragma once
// Registers every component type of the menus and presentation folder.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterMenuTypes(engine::TypeRegistry& registry);

}  // namespace game
