#pragma once
// The catalogue of every component type the game's scene files may use.

namespace engine {
class TypeRegistry;
}

namespace nightwake {

// Registers the types of every engine module and game folder into `registry`, once at startup.
void RegisterAllTypes(engine::TypeRegistry& registry);

}  // namespace nightwake
