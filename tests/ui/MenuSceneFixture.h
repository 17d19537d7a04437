#pragma once
// The saved-game fixture with a scene file of tests/fixtures/ui loaded through the game's full catalogue
// of types, the scenes it asks for recorded instead of built, and the debug log and listener cleared.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/AllTypes.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/core/SavedGameFixture.h"

namespace ui_test {

class MenuSceneFixture : public testing_support::SavedGameFixture {
protected:
    MenuSceneFixture() {
        engine::AudioListener::pause = false;
        engine::AudioListener::volume = 1.0f;
        engine::ClearDebugLogLines();
        engine::SetDebugLogEcho(false);
        engine_.scenes().SetBuilder([this](int buildIndex) {
            requestedScenes.push_back(buildIndex);
            return std::make_unique<engine::Scene>("requested", buildIndex);
        });
    }
    ~MenuSceneFixture() override {
        engine::AudioListener::pause = false;
        engine::AudioListener::volume = 1.0f;
        engine::SetDebugLogEcho(true);
    }

    // Loads tests/fixtures/ui/`name` as the current scene (Awake and OnEnable run).
    void LoadFixture(const std::string& name, int buildIndex = 0) {
        const auto file = std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/ui" / name;
        std::vector<engine::SceneProblem> problems;
        auto built = engine::SceneLoader(nightwake::RegisteredTypes()).Load(file, name, buildIndex, problems);
        ASSERT_TRUE(built) << (problems.empty() ? "" : problems.front().ToString());
        engine_.scenes().Activate(std::move(built));
    }

    engine::GameObject& Object(const char* path) {
        engine::GameObject* found = scene().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    template <class T>
    T& Get(const char* path) {
        T* found = Object(path).GetComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    std::vector<int> requestedScenes;
};

}  // namespace ui_test
