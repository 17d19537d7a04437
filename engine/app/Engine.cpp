#include "engine/app/Engine.h"

#include <cstdio>
#include <string>

#include "engine/input/Input.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

constexpr double kStepTolerance = 1e-6;

// The main camera's ray through a fresh primary-pointer press, read after the fixed steps have moved
// the bodies the camera may ride on. Physics and the rest below the frame take it from here.
std::optional<Ray> PressRay() {
    if (!Input::GetMouseButtonDown(0)) return std::nullopt;
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vec3 pixel = Input::mousePosition();
    return camera->ScreenPointToRay(Vec2(pixel.x, pixel.y));
}

// "scene game loaded: 812 objects in 41.2 ms, navmesh built": what a load cost, for the debug log.
std::string LoadLine(const Scene& scene, double milliseconds) {
    const NavMeshWorld* navigation = scene.FindSystem<NavMeshWorld>();
    const char* navmesh = "no navmesh";
    if (navigation && navigation->builtNavMesh()) {
        navmesh = navigation->loadedFromCache() ? "navmesh from the cache" : "navmesh built";
    }
    char line[256];
    std::snprintf(line, sizeof line, "scene %s loaded: %zu objects in %.1f ms, %s", scene.name().c_str(),
                  scene.objects().size(), milliseconds, navmesh);
    return line;
}

}  // namespace

Engine::Engine(SceneManager::Builder builder) : scenes_(std::move(builder)) {
    scenes_.onSceneLoaded = [](Scene& scene, double milliseconds) {
        DebugLogTiming(LoadLine(scene, milliseconds));
        // A scene load is a moment where a store checkpoint's pause goes unnoticed.
        Store::Checkpoint();
    };
}

void Engine::Frame(float dt) {
    Time::Advance(dt);
    Scene* scene = scenes_.current();
    if (!scene) return;
    scene->BeginFrame(Time::sceneTimeExact(), Time::frameCount());

    fixedTimeDebt_ += dt;
    int steps = 0;
    while (fixedTimeDebt_ + kStepTolerance >= Time::fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        scene->FixedStep(Time::fixedDeltaTime);
        fixedTimeDebt_ -= Time::fixedDeltaTime;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame && fixedTimeDebt_ > Time::fixedDeltaTime) fixedTimeDebt_ = 0.0;

    scene->DeliverPointer(PressRay());
    scene->StartPass();
    scene->UpdatePass();
    scene->AfterUpdate();
    scene->SequencePass();
    scene->BeforeLateUpdate();
    scene->LateUpdatePass();
    scene->AfterLateUpdate();
    scene->Draw();
    if (onDraw) onDraw(*scene);

    scene->ApplyDueDestroys();
    if (scenes_.hasPendingLoad() && scenes_.ApplyPendingLoad()) fixedTimeDebt_ = 0.0;
}

void Engine::SetFocus(bool focused) {
    {
        // What the behaviours save as the game loses focus lands as a whole: a stop during it finds all
        // of it or none of it.
        Store::Batch batch;
        if (Scene* scene = scenes_.current()) scene->BroadcastApplicationFocus(focused);
    }
    if (!focused) Store::Checkpoint();
}

}  // namespace engine
