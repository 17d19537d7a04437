/*
 * Passes one registry through the registration function of each component, so that a caller needs
 * a single call for the whole group. A new component needs both its include and its line in the
 * function below; the include alone registers nothing.
 */
#include "ui/MenuTypes.h"

#include "ui/AverageFPS.h"
#include "ui/CaptionDisplay.h"
#include "ui/CaptionToggle.h"
#include "ui/FirstPersonCamera.h"
#include "ui/FreeMoveInput.h"
#include "ui/HeadphonesMessage.h"
#include "ui/LightFlicker.h"
#include "ui/LoseScene.h"
#include "ui/PauseMenu.h"
#include "ui/ProfileRecords.h"
#include "ui/ShowCredits.h"
#include "ui/SoundCaption.h"
#include "ui/Translation.h"
#include "ui/TranslationLetter.h"
#include "ui/TweakSound.h"
#include "ui/WanderingAmbience.h"
#include "ui/WinScene.h"
#include "ui/quickthingtest.h"

namespace game {

// The registry is only passed on, never stored. Registrations such as those of PauseMenu and
// LoseScene add just their own type, so neither needs the other to come first.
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
    RegisterFirstPersonCamera(registry);
    RegisterFreeMoveInput(registry);
    RegisterTweakSound(registry);
    RegisterLightFlicker(registry);
    RegisterWanderingAmbience(registry);
    RegisterCaptionDisplay(registry);
    RegisterSoundCaption(registry);
    RegisterCaptionToggle(registry);
}

}  // namespace game
