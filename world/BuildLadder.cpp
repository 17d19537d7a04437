/*
 * The children's own active flags are the record of what is fitted. OnTriggerEnter fills the first
 * inactive child and stores its index; Start turns that single number back into a row of active
 * children. This relies on slots being filled from the front without gaps.
 */
#include "world/BuildLadder.h"

#include <algorithm>

#include "core/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "player/PlayerInteraction.h"

namespace game {

void BuildLadder::Start() {
    const int fitted = engine::Store::GetInt(gameObject().name, SaveKeys::kAbsent);
    if (fitted == SaveKeys::kAbsent) return;
    // A scene changed since the save may have fewer slots: fit what it has.
    const int last = std::min(fitted, transform().childCount() - 1);
    // With 5 stored and four children the last index is 3; with no children it is -1 and the loop
    // does not run.
    for (int slot = 0; slot <= last; ++slot) {
        engine::GameObject& child = transform().GetChild(slot)->gameObject();
        if (!child.activeSelf()) child.SetActive(true);
    }
}

void BuildLadder::OnTriggerEnter(engine::Collider& other) {
    auto* player = other.gameObject().GetComponent<PlayerInteraction>();
    if (!player || player->HeldItemID() != id) return;
    const int slot = FirstEmptySlot();
    if (slot < 0) return;
    index = slot;
    // Only the newest index is kept: 2 stands for slots 0, 1 and 2.
    engine::Store::SetInt(gameObject().name, slot);
    transform().GetChild(slot)->gameObject().SetActive(true);
    player->UseKeyFor(id);
    sound->Play();
}

int BuildLadder::FirstEmptySlot() const {
    for (int slot = 0; slot < transform().childCount(); ++slot) {
        // Tests the child's own flag, so a slot already filled still counts as filled when a
        // parent is inactive.
        if (!transform().GetChild(slot)->gameObject().activeSelf()) return slot;
    }
    return -1;
}

void RegisterBuildLadder(engine::TypeRegistry& registry) {
    registry.Add<BuildLadder>("BuildLadder")
        .Field("sound", &BuildLadder::sound)
        .Field("id", &BuildLadder::id)
        .State("index", &BuildLadder::index)
        .SaveKeyObjectName();
}

}  // namespace game
