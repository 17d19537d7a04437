/*
 * Passes one registry to the registration function of each world component type in turn. A new
 * type needs its include and its call here, beside the function in its own source file.
 */
#include "world/WorldTypes.h"

#include "world/ActivateDoor.h"
#include "world/BuildLadder.h"
#include "world/EnableOnAwake.h"
#include "world/LadderGroup.h"
#include "world/OpenDoor.h"
#include "world/ScriptedEvent.h"
#include "world/Update_SE.h"
#include "world/WinTrigger.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& registry) {
    RegisterOpenDoor(registry);
    RegisterActivateDoor(registry);
    RegisterWinTrigger(registry);
    RegisterEnableOnAwake(registry);
    RegisterBuildLadder(registry);
    RegisterLadderGroup(registry);
    RegisterUpdate_SE(registry);
    RegisterScriptedEvent(registry);
}

}  // namespace game
