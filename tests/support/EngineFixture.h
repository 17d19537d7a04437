#pragma once
// A real engine with a fixed frame time, a seeded random source and a fresh memory store, around a
// scene that a test builds in code.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    EngineFixture() {
        engine::Time::ResetAll();
        engine::Random::InitState(7);
        engine::Application::ClearQuitRequest();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
    }

    // Unloads before the test's own members (journals the behaviours write to) go away.
    void TearDown() override { engine_.scenes().UnloadCurrent(); }

    // Builds a scene with `build` (objects and components, no lifecycle yet) and makes it current, which
    // runs Awake and OnEnable.
    engine::Scene& Load(const std::function<void(engine::Scene&)>& build, int buildIndex = 1) {
        auto scene = std::make_unique<engine::Scene>("test", buildIndex);
        build(*scene);
        engine_.scenes().Activate(std::move(scene));
        return *engine_.scene();
    }

    void Frames(int count, float dt = kDt) { engine::RunFrames(engine_, count, dt); }
    engine::Scene& scene() { return *engine_.scene(); }

    engine::Engine engine_{[](int) { return std::unique_ptr<engine::Scene>(); }};
};

}  // namespace testing_support
