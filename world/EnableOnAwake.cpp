/*
 * Walks the configured list at Awake and activates each target, skipping empty references so that
 * the rest still follow.
 */
#include "world/EnableOnAwake.h"

#include "engine/registry/TypeRegistry.h"

namespace game {

void EnableOnAwake::Awake() {
    for (const engine::Ref<engine::GameObject>& target : targets) {
        if (target) target->SetActive(true);
    }
}

void RegisterEnableOnAwake(engine::TypeRegistry& registry) {
    registry.Add<EnableOnAwake>("EnableOnAwake").Field("targets", &EnableOnAwake::targets);
}

}  // namespace game
