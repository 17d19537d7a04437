/*
 * Start schedules two independent calls, both timed from the same moment, so the menu loads five
 * seconds after the report.
 */
#include "ui/LoseScene.h"

#include "core/SceneIndex.h"
#include "engine/audio/AudioListener.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/SceneManager.h"
#include "services/GPGSManager.h"

namespace game {
namespace {

constexpr float kReportDelay = 20.0f;
constexpr float kReturnDelay = 25.0f;

}  // namespace

void LoseScene::Start() {
    Invoke(&LoseScene::ReportLoss, kReportDelay);
    Invoke(&LoseScene::ReturnToMenu, kReturnDelay);
}

void LoseScene::ReportLoss() {
    // The pause comes before the manager test, so the sound stops even when there is no manager
    // and the report is skipped.
    engine::AudioListener::pause = true;
    if (GPGSManager* manager = GPGSManager::main.get()) manager->ReportLoss();
}

void LoseScene::ReturnToMenu() {
    engine::SceneManager::LoadScene(SceneIndex::kMenu);
}

void RegisterLoseScene(engine::TypeRegistry& registry) {
    registry.Add<LoseScene>("LoseScene")
        .Operation("ReportLoss", &LoseScene::ReportLoss)
        .Operation("ReturnToMenu", &LoseScene::ReturnToMenu);
}

}  // namespace game
