#include "ui/MenuTypes.h"

#include "ui/AverageFPS.h"
#include "ui/HeadphonesMessage.h"
#include "ui/LoseScene.h"
#include "ui/PauseMenu.h"
#include "ui/ProfileRecords.h"
#include "ui/ShowCredits.h"
#include "ui/Translation.h"
#include "ui/TranslationLetter.h"
#include "ui/WinScene.h"
#include "ui/quickthingtest.h"

namespace game {

void RegisterMenuTypes(engine::TypeRegistry& registry) {
    RegisterPauseMenu(registry);
    RegisterWinScene(registry);
    RegisterLoseScene(registry);
    RegisterShowCredits(registry);
    RegisterProfileRecords(registry);
    RegisterTranslation(registry);
    RegisterTranslationLetter(registry);
    RegisterHeadphonesMessage(registry);
    RegisterAverageFPS(registry);
    RegisterQuickThingTest(registry);
}

}  // namespace game
