#include "ui/MenuTypes.h"

#include "ui/LoseScene.h"
#include "ui/PauseMenu.h"
#include "ui/ProfileRecords.h"
#include "ui/ShowCredits.h"
#include "ui/WinScene.h"

namespace game {

void RegisterMenuTypes(engine::TypeRegistry& registry) {
    RegisterPauseMenu(registry);
    RegisterWinScene(registry);
    RegisterLoseScene(registry);
    RegisterShowCredits(registry);
    RegisterProfileRecords(registry);
}

}  // namespace game
