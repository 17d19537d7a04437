#pragma once
// A real engine with a fixed frame time, a seeded random source and a fresh memory store (the session of
// each test), around a scene that a test builds in code.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/HeadlessFrames.h"
#include "engine/app/Session.h"

namespace testing_support {

inline std::unique_ptr<engine::Session> OpenTestSession(std::uint64_t seed) {
    engine::SessionSettings settings;
    settings.seed = seed;
    engine::Result<std::unique_ptr<engine::Session>> session = engine::Session::Open(settings);
    if (!session) {
        ADD_FAILURE() << session.problem();
        return nullptr;
    }
    return std::move(*session);
}

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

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

    // Runs `count` frames (fewer once the game quits); `beforeFrame(i)` feeds frame i (0-based) of them.
    void Frames(int count, float dt = kDt, const std::function<void(int)>& beforeFrame = {}) {
        engine::HeadlessFrames frames(dt, [&](engine::Engine&, int frame) {
            if (beforeFrame) beforeFrame(frame);
        });
        engine::FrameDriver(engine_, frames).Run(count);
    }
    engine::Scene& scene() { return *engine_.scene(); }

    const std::unique_ptr<engine::Session> session_ = OpenTestSession(7);
    engine::Engine engine_{[](int) { return std::unique_ptr<engine::Scene>(); }};
};

}  // namespace testing_support
