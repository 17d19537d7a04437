#pragma once
// Registration of the saved-progress types for scene files and dumps.

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers GameTimer, AssignIDs and MainMenu (with their statics) into `registry`.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace game
