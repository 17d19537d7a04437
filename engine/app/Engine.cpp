#include "engine/app/Engine.h"

#include "engine/store/Store.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

constexpr double kStepTolerance = 1e-6;

}  // namespace

Engine::Engine(SceneManager::Builder builder) : scenes_(std::move(builder)) {
    // A scene load is a moment where a store checkpoint's pause goes unnoticed.
    scenes_.onSceneLoaded = [](Scene&) { Store::Checkpoint(); };
}

void Engine::Frame(float dt) {
    Time::Advance(dt);
    Scene* scene = scenes_.current();
    if (!scene) return;
    scene->BeginFrame(Time::sceneTimeExact(), Time::frameCount());

    fixedTimeDebt_ += dt;
    int steps = 0;
    while (fixedTimeDebt_ + kStepTolerance >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        scene->FixedStep(kFixedStep);
        fixedTimeDebt_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame && fixedTimeDebt_ > kFixedStep) fixedTimeDebt_ = 0.0;

    scene->DeliverPointer();
    scene->StartPass();
    scene->UpdatePass();
    scene->AfterUpdate();
    scene->SequencePass();
    scene->LateUpdatePass();
    scene->AfterLateUpdate();
    scene->Draw();
    if (onDraw) onDraw(*scene);

    scene->ApplyDueDestroys();
    if (scenes_.hasPendingLoad() && scenes_.ApplyPendingLoad()) fixedTimeDebt_ = 0.0;
}

void Engine::SetFocus(bool focused) {
    if (Scene* scene = scenes_.current()) scene->BroadcastApplicationFocus(focused);
    if (!focused) Store::Checkpoint();
}

}  // namespace engine
