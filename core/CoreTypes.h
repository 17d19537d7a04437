#pragma once
// Registers the saved-progress types, one line per type in CoreTypes.cpp; each type's fields are
// registered beside its class (e.g. core/GameTimer.cpp).

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace game
