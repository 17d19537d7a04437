// The adaptive render scale: fixed while off; lowered step by step while frames run late, never below the
// floor; raised again after calm frames, never above the configured scale.

#include "engine/render/RenderScaleGovernor.h"

#include <gtest/gtest.h>

namespace {

using engine::RenderScaleGovernor;

constexpr float kLate = 1.0f / 30.0f;  // a missed display refresh
constexpr float kOnTime = 1.0f / 60.0f;

float Frames(RenderScaleGovernor& governor, const engine::RenderSettingsValues& settings, float frame,
             int count) {
    float scale = governor.scale();
    for (int i = 0; i < count; ++i) scale = governor.Update(frame, settings);
    return scale;
}

TEST(RenderScaleGovernorTest, OffItKeepsTheConfiguredScaleHoweverLateFramesRun) {
    engine::RenderSettingsValues settings;
    settings.renderScale = 0.8f;
    RenderScaleGovernor governor;
    EXPECT_FLOAT_EQ(Frames(governor, settings, kLate, 2000), 0.8f);
    settings.renderScale = 7.0f;
    EXPECT_FLOAT_EQ(Frames(governor, settings, kLate, 1), 1.0f) << "no larger than the window";
}

TEST(RenderScaleGovernorTest, LateFramesLowerTheScaleToTheFloorAndCalmOnesRaiseItBack) {
    engine::RenderSettingsValues settings;
    settings.adaptiveRenderScale = true;
    settings.minRenderScale = 0.6f;
    RenderScaleGovernor governor;

    EXPECT_FLOAT_EQ(Frames(governor, settings, kOnTime, 1000), 1.0f) << "frames on time change nothing";
    const float afterAMoment = Frames(governor, settings, kLate, 60);
    EXPECT_LT(afterAMoment, 1.0f);
    EXPECT_GT(afterAMoment, 0.6f) << "one step at a time";
    EXPECT_FLOAT_EQ(Frames(governor, settings, kLate, 2000), 0.6f);

    // Calm frames raise it, step by step, back to the configured scale and no further (after four falls
    // the first rise waits 16 times as long as it would have).
    const float raised = Frames(governor, settings, kOnTime, 2500);
    EXPECT_GT(raised, 0.6f);
    EXPECT_LT(raised, 1.0f);
    EXPECT_FLOAT_EQ(Frames(governor, settings, kOnTime, 100000), 1.0f);

    settings.renderScale = 0.9f;
    EXPECT_FLOAT_EQ(Frames(governor, settings, kOnTime, 1), 0.9f) << "the configured scale is the ceiling";
}

TEST(RenderScaleGovernorTest, EveryFallMakesTheNextRiseWaitLonger) {
    engine::RenderSettingsValues settings;
    settings.adaptiveRenderScale = true;
    RenderScaleGovernor governor;
    // Count the calm frames each rise takes after one more fall.
    auto framesToRise = [&] {
        Frames(governor, settings, kLate, 60);
        const float fallen = governor.scale();
        int frames = 0;
        while (governor.scale() <= fallen && frames < 100000) {
            governor.Update(kOnTime, settings);
            ++frames;
        }
        return frames;
    };
    const int first = framesToRise();
    const int second = framesToRise();
    EXPECT_GT(second, first);
}

}  // namespace
