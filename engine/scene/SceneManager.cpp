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
    pendingLoad_.reset();
    return LoadNow(index);
}

bool SceneManager::LoadNow(int buildIndex) {
    std::unique_ptr<Scene> scene = builder_ ? builder_(buildIndex) : nullptr;
    if (!scene) {
        DebugLog("scene " + std::to_string(buildIndex) + " could not be loaded; staying in the current scene");
        return false;
    }
    Activate(std::move(scene));
    return true;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    UnloadCurrent();
    current_ = std::move(scene);
    Time::ResetSceneTime();
    current_->BeginFrame(0.0, Time::frameCount());
    current_->StartLifecycle();
    if (onSceneLoaded) onSceneLoaded(*current_);
}

void SceneManager::UnloadCurrent() {
    if (!current_) return;
    current_->DestroyAll();
    current_.reset();
}

}  // namespace engine
