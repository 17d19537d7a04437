// The intro message fades in over about 2 s from almost transparent, holds for 5.5 s and vanishes at
// once.

#include "ui/HeadphonesMessage.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

class HeadphonesMessageTest : public testing_support::EngineFixture {};

TEST_F(HeadphonesMessageTest, FadesInHoldsAndVanishesWithoutAFadeOut) {
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* panel = nullptr;
    Load([&](engine::Scene& s) {
        panel = &s.CreateObject("Headphones");
        group = &panel->AddComponent<engine::CanvasGroup>();
        group->alpha = 1.0f;  // whatever the scene gave it
        panel->AddComponent<game::HeadphonesMessage>().canvasGroup = group;
    });
    Frames(1);
    EXPECT_NEAR(group->alpha, 1.0f / 120.0f, 1e-6f) << "the first step runs at once";

    int fadeFrames = 1;
    float last = group->alpha;
    while (group->alpha < 1.0f && fadeFrames < 200) {
        Frames(1);
        ++fadeFrames;
        EXPECT_GT(group->alpha, last);
        last = group->alpha;
    }
    EXPECT_NEAR(fadeFrames, 120, 1) << "about 2 s at 60 frames a second";
    EXPECT_LT(group->alpha, 1.0f + 1.0f / 120.0f) << "past 1 by less than one step";

    Frames(5 * 60 + 28);  // just short of 5.5 s after the fade
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, last) << "no fade-out";
    Frames(4);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
