/*
 * Overwrites the save ids of all doors, then of all items, in one pass at Start, each id a
 * separate random draw.
 */
#include "core/AssignIDs.h"

#include "core/DoorSaveId.h"
#include "core/ItemSaveIds.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"

namespace game {

void AssignIDs::Start() {
    constexpr bool kIncludeInactive = true;
    for (DoorSaveId* door : scene().FindObjectsOfType<DoorSaveId>(kIncludeInactive))
        door->saveId = NewId(randomText);
    for (ItemSaveIds* item : scene().FindObjectsOfType<ItemSaveIds>(kIncludeInactive)) {
        item->id = NewId(randomText);
        item->id2 = NewId(randomText);
    }
}

std::string AssignIDs::NewId(std::string_view pool) {
    std::string id;
    id.reserve(kIdLength);
    for (int i = 0; i < kIdLength; ++i) {
        // The upper bound is excluded: the 77 characters of kPool give indexes 0 to 76. A pool
        // passed in must not be empty, as it would have no valid index.
        id += pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    }
    return id;
}

void RegisterAssignIDs(engine::TypeRegistry& registry) {
    registry.Add<AssignIDs>("AssignIDs").ReadOnly("randomText", &AssignIDs::randomText);
}

}  // namespace game
