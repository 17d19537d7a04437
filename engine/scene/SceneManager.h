#pragma once
// Loads scenes by build index (0 menu, 1 game, 2 lose, 3 win). A load asked for during a frame happens at
// the end of that frame; the frame, and the sequence that asked, go on until then.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/Scene.h"

namespace engine {

class SceneManager {
public:
    // Builds the scene of a build index (objects and components, no lifecycle yet); nullptr when the
    // index names no scene or the scene cannot be built (the builder reports why).
    using Builder = std::function<std::unique_ptr<Scene>(int buildIndex)>;

    explicit SceneManager(Builder builder);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // Game-facing: the scene manager of the running engine.
    static void LoadScene(int buildIndex);
    static Scene* activeScene();

    // Engine-facing.
    void SetBuilder(Builder builder) { builder_ = std::move(builder); }
    void RequestLoad(int buildIndex) { pendingLoad_ = buildIndex; }
    bool hasPendingLoad() const { return pendingLoad_.has_value(); }
    // Unloads the current scene and starts the requested one; false (current scene kept) when the
    // builder gives nothing.
    bool ApplyPendingLoad();
    bool LoadNow(int buildIndex);
    // Replaces the current scene with one built elsewhere (a scene file given by path).
    void Activate(std::unique_ptr<Scene> scene);
    void UnloadCurrent();
    Scene* current() const { return current_.get(); }

    // Called after each scene has started its lifecycle, with how long it took to build (when built
    // here) and start, in milliseconds.
    std::function<void(Scene&, double loadMilliseconds)> onSceneLoaded;

private:
    using Clock = std::chrono::steady_clock;
    void Start(std::unique_ptr<Scene> scene, Clock::time_point loadStart);

    static inline SceneManager* instance_ = nullptr;
    Builder builder_;
    std::unique_ptr<Scene> current_;
    std::optional<int> pendingLoad_;
};

}  // namespace engine
