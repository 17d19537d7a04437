/*
 * Holds the one backend, created on first use, that the static calls reach.
 */
#include "engine/store/Store.h"

#include "engine/store/MemoryStore.h"

namespace engine {

std::unique_ptr<KeyValueStore>& Store::Slot() {
    static std::unique_ptr<KeyValueStore> backend = std::make_unique<MemoryStore>();
    return backend;
}

void Store::Use(std::unique_ptr<KeyValueStore> backend) {
    // Null installs an empty memory store, keeping Backend() dereferenceable.
    Slot() = backend ? std::move(backend) : std::make_unique<MemoryStore>();
}

KeyValueStore& Store::Backend() { return *Slot(); }

}  // namespace engine
