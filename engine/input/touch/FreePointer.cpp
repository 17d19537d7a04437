/*
 * Registers FreePointer by name alone, since it has no fields.
 */
#include "engine/input/touch/FreePointer.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterFreePointer(TypeRegistry& registry) {
    registry.Add<FreePointer>("FreePointer");
}

}  // namespace engine
