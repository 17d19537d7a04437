/*
 * Awake draws an index, lets a stored one replace it, stores the result and activates that child.
 * Writing the index back is what makes the first draw permanent for later loads.
 */
#include "world/LadderGroup.h"

#include <optional>
#include <string>

#include "core/PresenceRead.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/store/Store.h"

namespace game {

void LadderGroup::Awake() {
    const std::string& key = gameObject().name;
    // Drawn even when a stored index will replace it; four children give 0 to 3.
    rand = engine::Random::Range(0, transform().childCount());
    if (const std::optional<int> stored = PresenceRead(key)) rand = *stored;
    engine::Store::SetInt(key, rand);
    // A stored index the scene no longer has children for shows nothing.
    if (engine::Transform* chosen = transform().GetChild(rand)) chosen->gameObject().SetActive(true);
}

void RegisterLadderGroup(engine::TypeRegistry& registry) {
    registry.Add<LadderGroup>("LadderGroup").State("rand", &LadderGroup::rand).SaveKeyObjectName();
}

}  // namespace game
