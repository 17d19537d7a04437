/*
 * Hands one registry to each type's own register function; a new core type needs its call added
 * here.
 */
#include "core/CoreTypes.h"

#include "core/AssignIDs.h"
#include "core/GameTimer.h"
#include "core/MainMenu.h"
#include "core/SaveCounter.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    RegisterGameTimer(registry);
    RegisterAssignIDs(registry);
    RegisterMainMenu(registry);
    RegisterSaveCounter(registry);
}

}  // namespace game
