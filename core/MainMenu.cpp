#include "core/MainMenu.h"

#include <string>

#include "core/CaptionSetting.h"
#include "core/SaveKeys.h"
#include "core/SceneIndex.h"
#include "engine/audio/AudioListener.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/ui/Toggle.h"

namespace game {
namespace {

std::string BoolText(bool value) {
    return value ? "True" : "False";
}

// A group the scene leaves unset has nothing to show or hide.
void SetActive(const engine::Ref<engine::GameObject>& group, bool active) {
    if (group) group->SetActive(active);
}

}  // namespace

void MainMenu::ClearData() {
    const bool captions = CaptionSetting::On();
    engine::Store::DeleteAll();
    if (captions) CaptionSetting::Set(true);
}

void MainMenu::Start() {
    // The menu always plays its sound at entry, also after the lose scene paused it.
    engine::AudioListener::pause = false;
    // After a game the scene's toggle states would contradict the settings: show the settings instead,
    // without raising the change events (which would pause the sound again or log).
    if (soundUI) soundUI->SetIsOnWithoutNotify(sound);
    if (rightLeftUI) rightLeftUI->SetIsOnWithoutNotify(rightLeft);
    const bool saved = engine::Store::GetInt(SaveKeys::kContinue, 0) == 1;
    SetActive(saved ? newGameUI : continueUI, false);
    SetActive(saved ? continueUI : newGameUI, true);
}

void MainMenu::NewGame() {
    ClearData();
    practice = false;
    engine::SceneManager::LoadScene(SceneIndex::kGame);
}

void MainMenu::NewPractice() {
    ClearData();
    practice = true;
    engine::Store::SetInt(SaveKeys::kPractice, 1);
    engine::SceneManager::LoadScene(SceneIndex::kGame);
}

void MainMenu::ContinueGame() {
    practice = engine::Store::GetInt(SaveKeys::kPractice, 0) == 1;
    engine::SceneManager::LoadScene(SceneIndex::kGame);
}

void MainMenu::ToggleSound() {
    sound = soundUI->isOn();
    engine::AudioListener::pause = !sound;
    engine::DebugLog("Sound: " + BoolText(sound));
}

void MainMenu::ToggleRightLeft() {
    rightLeft = rightLeftUI->isOn();
    engine::DebugLog("Right / Left :" + BoolText(rightLeft));
}

void RegisterMainMenu(engine::TypeRegistry& registry) {
    registry.Add<MainMenu>("MainMenu")
        .Field("soundUI", &MainMenu::soundUI)
        .Field("rightLeftUI", &MainMenu::rightLeftUI)
        .Field("continueUI", &MainMenu::continueUI)
        .Field("newGameUI", &MainMenu::newGameUI)
        .Operation("NewGame", &MainMenu::NewGame)
        .Operation("NewPractice", &MainMenu::NewPractice)
        .Operation("ContinueGame", &MainMenu::ContinueGame)
        .Operation("ToggleSound", &MainMenu::ToggleSound)
        .Operation("ToggleRightLeft", &MainMenu::ToggleRightLeft)
        .Static("sound", &MainMenu::sound)
        .Static("rightLeft", &MainMenu::rightLeft)
        .Static("practice", &MainMenu::practice);
}

}  // namespace game
