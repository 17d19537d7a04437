/*
 * Connects the pause panel's controls to the settings they change. Enabling and disabling the
 * panel hold and release the monster, so Resume only has to deactivate the object. The handedness
 * and sound choices live in MainMenu's static values, which Start copies into the toggles and the
 * toggle handlers write back; the head-bob and brightness handlers act directly on the objects
 * concerned.
 */
#include "ui/PauseMenu.h"

#include <cstddef>

#include "core/MainMenu.h"
#include "core/MonsterPause.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "player/HeadBobber.h"

namespace game {
namespace {

// Images from this index on stay visible however low the slider goes.
constexpr std::size_t kFirstFlooredImage = 8;
constexpr float kOpacityFloor = 0.07f;

}  // namespace

void PauseMenu::Start() {
    rightLeftToggle->SetIsOn(MainMenu::rightLeft);
    soundToggle->SetIsOn(MainMenu::sound);
}

void PauseMenu::OnEnable() {
    HoldMonster(true);
}

void PauseMenu::OnDisable() {
    HoldMonster(false);
}

void PauseMenu::HoldMonster(bool hold) {
    // No monster, or one whose own object is switched off, is left alone.
    NoiseListener* monster = enemy.get();
    if (!monster || !monster->gameObject().activeSelf()) return;
    // `enemy` is typed as a NoiseListener, so the cast finds out at run time whether the monster
    // can also be paused; one that can't gives null and carries on.
    if (auto* pausable = dynamic_cast<MonsterPause*>(monster)) pausable->PauseEnemy(hold);
}

void PauseMenu::ChangeOpacity() {
    // The slider sets brightness, not transparency: each image becomes grey and keeps its alpha.
    // At 0.03, images 0 to 7 get 0.03 and those from 8 on get 0.07; at 0.5 all get 0.5. Raising
    // `grey` inside the loop is fine because every later image has the floor too.
    float grey = opacitySlider->normalizedValue();
    for (std::size_t i = 0; i < opacityUI.size(); ++i) {
        if (i >= kFirstFlooredImage && grey < kOpacityFloor) grey = kOpacityFloor;
        engine::Image& image = *opacityUI[i];
        image.color = {grey, grey, grey, image.color.a};
    }
}

// With the toggle on, LeftUI is hidden and rightUI shown; off, the reverse. The old set is hidden
// before the new one appears, so this switch never has both active.
void PauseMenu::RightLeftToggle() {
    MainMenu::rightLeft = rightLeftToggle->isOn();
    rightLeftOnUI->enabled = rightLeftToggle->isOn();
    (MainMenu::rightLeft ? LeftUI : rightUI)->SetActive(false);
    (MainMenu::rightLeft ? rightUI : LeftUI)->SetActive(true);
}

void PauseMenu::SoundToggle() {
    MainMenu::sound = soundToggle->isOn();
    // The listener's flag is the opposite of the setting: sound on means not paused.
    engine::AudioListener::pause = !MainMenu::sound;
}

void PauseMenu::HeadBobToggle() {
    headBobber->enabled = headBobToggle->isOn();
}

void PauseMenu::Resume() {
    pauseButton->SetActive(true);
    // Deactivating the panel leads to OnDisable, which releases the monster.
    gameObject().SetActive(false);
}

void PauseMenu::Quit() {
    engine::Application::Quit();
}

void RegisterPauseMenu(engine::TypeRegistry& registry) {
    registry.Add<PauseMenu>("PauseMenu")
        .Field("enemy", &PauseMenu::enemy)
        .Field("pauseButton", &PauseMenu::pauseButton)
        .Field("opacitySlider", &PauseMenu::opacitySlider)
        .Field("opacityUI", &PauseMenu::opacityUI)
        .Field("rightLeftToggle", &PauseMenu::rightLeftToggle)
        .Field("rightLeftOnUI", &PauseMenu::rightLeftOnUI)
        .Field("LeftUI", &PauseMenu::LeftUI)
        .Field("rightUI", &PauseMenu::rightUI)
        .Field("soundToggle", &PauseMenu::soundToggle)
        .Field("headBobToggle", &PauseMenu::headBobToggle)
        .Field("headBobber", &PauseMenu::headBobber)
        .Operation("ChangeOpacity", &PauseMenu::ChangeOpacity)
        .Operation("RightLeftToggle", &PauseMenu::RightLeftToggle)
        .Operation("SoundToggle", &PauseMenu::SoundToggle)
        .Operation("HeadBobToggle", &PauseMenu::HeadBobToggle)
        .Operation("Resume", &PauseMenu::Resume)
        .Operation("Quit", &PauseMenu::Quit);
}

}  // namespace game
