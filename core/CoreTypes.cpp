#include "core/CoreTypes.h"

#include "core/AssignIDs.h"
#include "core/GameTimer.h"
#include "core/MainMenu.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    RegisterGameTimer(registry);
    RegisterAssignIDs(registry);
    RegisterMainMenu(registry);
}

}  // namespace game
