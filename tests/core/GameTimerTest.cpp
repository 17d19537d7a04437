// Play time counts up to each loss of focus and nothing else.

#include "core/GameTimer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/SaveKeys.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "tests/core/SavedGameFixture.h"

namespace {

using game::GameTimer;
using game::SaveKeys::kPlayTime;

constexpr float kNotStored = -1.0f;

struct FocusChange {
    int beforeFrame;  // at 60 frames a second: frame 60 is scene time 1 s
    bool focused;
};

struct FocusCase {
    const char* name;
    float storedBefore;  // kNotStored: the key is absent
    std::vector<FocusChange> changes;
    int frames;
    float expectedPlayTime;
    float expectedStored;  // kNotStored: the key is still absent
};

void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}

const FocusCase kCases[] = {
    {"FreshStoreStartsAtZero", kNotStored, {}, 1, 0.0f, kNotStored},
    {"OneStretchWithoutFocusLossAddsNothing", 100.0f, {}, 600, 100.0f, 100.0f},
    {"LossAddsTheSpanSinceSceneLoad", kNotStored, {{90, false}}, 300, 1.5f, 1.5f},
    {"TwoLossesAddTheirSpans", 10.0f, {{60, false}, {90, true}, {180, false}}, 300, 13.0f, 13.0f},
    {"GainAddsNothing", 5.0f, {{60, true}, {120, true}}, 300, 5.0f, 5.0f},
    {"SecondLossAtTheSameMomentAddsNothing", kNotStored, {{60, false}, {60, false}}, 120, 1.0f, 1.0f},
};

class GameTimerFocusTest : public testing_support::SavedGameFixture,
                           public ::testing::WithParamInterface<FocusCase> {};

TEST_P(GameTimerFocusTest, AddsSceneTimeOnlyAtLossOfFocus) {
    const FocusCase& c = GetParam();
    if (c.storedBefore != kNotStored) engine::Store::SetFloat(kPlayTime, c.storedBefore);
    GameTimer::playTime = 999.0f;  // a value left from before must not leak in: creation reads the store

    Load([](engine::Scene& s) { s.CreateObject("Game Timer").AddComponent<GameTimer>(); });
    Frames(c.frames, kDt, [&](int frame) {
        for (const FocusChange& change : c.changes) {
            if (change.beforeFrame == frame) engine_.SetFocus(change.focused);
        }
    });
    engine_.scenes().UnloadCurrent();

    EXPECT_FLOAT_EQ(GameTimer::playTime, c.expectedPlayTime);
    ReopenStore();
    EXPECT_FLOAT_EQ(engine::Store::GetFloat(kPlayTime, kNotStored), c.expectedStored);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameTimerFocusTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class GameTimerTest : public testing_support::SavedGameFixture {};

TEST_F(GameTimerTest, NextSceneCountsFromItsOwnLoadOnTopOfTheStoredTime) {
    auto build = [](engine::Scene& s) { s.CreateObject("Game Timer").AddComponent<GameTimer>(); };
    Load(build);
    Frames(120);
    engine_.SetFocus(false);  // 2 s
    Frames(600);              // never added: the scene ends without another loss of focus
    Load(build);
    EXPECT_FLOAT_EQ(GameTimer::playTime, 2.0f);
    Frames(60);
    engine_.SetFocus(false);  // 1 s into the new scene
    EXPECT_FLOAT_EQ(GameTimer::playTime, 3.0f);
    EXPECT_FLOAT_EQ(scene().FindObjectOfType<GameTimer>()->lastFocus, 1.0f);
}

}  // namespace
