#include "world/WorldTypes.h"

#include "world/ActivateDoor.h"
#include "world/EnableOnAwake.h"
#include "world/OpenDoor.h"
#include "world/WinTrigger.h"

namespace game {

void RegisterWorldTypes(engine::TypeRegistry& registry) {
    RegisterOpenDoor(registry);
    RegisterActivateDoor(registry);
    RegisterWinTrigger(registry);
    RegisterEnableOnAwake(registry);
}

}  // namespace game
