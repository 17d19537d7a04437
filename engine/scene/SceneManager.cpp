/*
 * Holds the current scene and swaps it in a fixed order: build the new one, unload the old one,
 * then start the new one. LoadScene only records an index on the registered instance, and
 * ApplyPendingLoad does the swap later.
 */
#include "engine/scene/SceneManager.h"

#include <string>

#include "engine/scene/DebugLog.h"
#include "engine/scene/Time.h"

namespace engine {

SceneManager::SceneManager(Builder builder) : builder_(std::move(builder)) { instance_ = this; }

SceneManager::~SceneManager() {
    UnloadCurrent();
    if (instance_ == this) instance_ = nullptr;
}

void SceneManager::LoadScene(int buildIndex) {
    if (instance_) instance_->RequestLoad(buildIndex);
}

Scene* SceneManager::activeScene() { return instance_ ? instance_->current() : nullptr; }

bool SceneManager::ApplyPendingLoad() {
    if (!pendingLoad_) return false;
    int index = *pendingLoad_;
    // Cleared before loading, so a LoadScene call made while the new scene starts is kept for the
    // next ApplyPendingLoad.
    pendingLoad_.reset();
    return LoadNow(index);
}

bool SceneManager::LoadNow(int buildIndex) {
    const Clock::time_point loadStart = Clock::now();
    std::unique_ptr<Scene> scene = builder_ ? builder_(buildIndex) : nullptr;
    if (!scene) {
        DebugLog("scene " + std::to_string(buildIndex) + " could not be loaded; staying in the current scene");
        return false;
    }
    // The time it took to build counts, the unloading of the scene it replaces does not.
    const Clock::duration building = Clock::now() - loadStart;
    UnloadCurrent();
    // The start time is set back by the build time alone: a 30 ms build and a 10 ms start report
    // 40 ms, however long unloading took.
    Start(std::move(scene), Clock::now() - building);
    return true;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    UnloadCurrent();
    Start(std::move(scene), Clock::now());
}

void SceneManager::Start(std::unique_ptr<Scene> scene, Clock::time_point loadStart) {
    current_ = std::move(scene);
    Time::ResetSceneTime();
    current_->BeginFrame(0.0, Time::frameCount());
    current_->StartLifecycle();
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();
    if (onSceneLoaded) onSceneLoaded(*current_, milliseconds);
}

void SceneManager::UnloadCurrent() {
    if (!current_) return;
    // Runs while current_ is still set, so activeScene() still returns this scene during its
    // teardown callbacks.
    current_->DestroyAll();
    current_.reset();
}

}  // namespace engine
