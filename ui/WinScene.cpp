/*
 * Start sets the scene's whole course with two independent timers. The report comes 60 s before
 * the return to the menu, so it is made while this scene is still loaded.
 */
#include "ui/WinScene.h"

#include "core/SceneIndex.h"
#include "engine/audio/AudioListener.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "services/GPGSManager.h"

namespace game {
namespace {

constexpr float kReportDelay = 30.0f;
constexpr float kRestartDelay = 90.0f;

}  // namespace

void WinScene::Start() {
    // The escape lowered the volume while the screen faded to black.
    engine::AudioListener::volume = 1.0f;
    // Queued first but due last: the delays decide the order, not these calls.
    Invoke(&WinScene::Restart, kRestartDelay);
    Invoke(&WinScene::ReportWin, kReportDelay);
}

void WinScene::ReportWin() {
    // Without a manager nothing is reported, and the return to the menu still happens.
    if (GPGSManager* manager = GPGSManager::main.get()) {
        manager->ReportWin();
        manager->ReportTime();
    }
}

void WinScene::Restart() {
    engine::SceneManager::LoadScene(SceneIndex::kMenu);
}

void RegisterWinScene(engine::TypeRegistry& registry) {
    registry.Add<WinScene>("WinScene")
        .Operation("ReportWin", &WinScene::ReportWin)
        .Operation("Restart", &WinScene::Restart);
}

}  // namespace game
