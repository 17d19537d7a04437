#pragma once
// The catalogue of every component type the game's scene files may use.

namespace engine {
class TypeRegistry;
}

namespace nightwake {

// Registers the types of every engine module and game folder into `registry`.
void RegisterAllTypes(engine::TypeRegistry& registry);

// The process's registry (engine::TypeRegistry::Global()), every type registered into it on first use.
engine::TypeRegistry& RegisteredTypes();

}  // namespace nightwake
