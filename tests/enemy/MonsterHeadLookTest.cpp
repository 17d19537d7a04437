// The monster's neck on the hunt level: it turns toward the player only while the monster is on screen,
// tracking, not dying and the player ahead of it (a dot product of exactly 0 is not ahead); otherwise it
// snaps to its rest pose, or to the dying pose. The turn closes a fixed share of the way every frame.

#include "enemy/MonsterHeadLook.h"

#include <gtest/gtest.h>

#include <string>

#include "enemy/Enemy.h"
#include "engine/render/Camera.h"
#include "tests/enemy/HuntFixture.h"

namespace {

using engine::Vec3;
using hunt_test::HuntFixture;

const engine::Quat kDyingPose = engine::Euler(5.4461f, -1.3283f, 1.3698f);

enum class Neck { Tracks, Rest, Dying };

struct HeadCase {
    const char* name;
    bool onScreen;
    bool tracking;
    bool dying;
    bool playerAtRightAngles;  // beside the monster, exactly level with its neck along its facing
    Neck expected;
};

class MonsterHeadLookTest : public HuntFixture {
protected:
    // The monster stands paused, facing +z, so that its senses leave the flags to the test. The player
    // stands 6 units ahead of the neck, or beside it, looking at the monster.
    void StartLooking(bool playerAtRightAngles) {
        StartHunt();
        level.enemy->PauseEnemy(true);
        level.monster->transform().SetRotation(engine::IdentityRotation());
        const Vec3 neck = level.neck->position();
        level.controller->enabled = false;
        if (playerAtRightAngles) {
            level.body->transform().SetPosition({neck.x + 6.0f, 1.0f, neck.z});
            level.body->transform().SetRotation(engine::Euler(0.0f, -90.0f, 0.0f));
        } else {
            level.body->transform().SetPosition({neck.x, 1.0f, neck.z + 6.0f});
            level.body->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
        }
        level.camera->SetLocalRotation(engine::IdentityRotation());
    }
    Vec3 Aim() const { return level.body->transform().position() + Vec3(0.0f, 3.0f, 0.0f); }
    float UpAxisOffAim() const { return engine::Angle(level.neck->up(), Aim() - level.neck->position()); }
};

class HeadRuleTest : public MonsterHeadLookTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadRuleTest, NeckTracksOnlyWhenEveryConditionHolds) {
    const HeadCase& c = GetParam();
    StartLooking(c.playerAtRightAngles);
    level.camera->gameObject().GetComponent<engine::Camera>()->enabled = c.onScreen;
    game::Enemy::trackingPlayer = c.tracking;
    game::Enemy::dying = c.dying;
    Frames(60);
    EXPECT_EQ(level.mesh->isVisible(), c.onScreen);
    switch (c.expected) {
        case Neck::Tracks:
            EXPECT_LT(UpAxisOffAim(), 1.0f);
            break;
        case Neck::Rest:
            EXPECT_EQ(level.neck->localRotation(), engine::IdentityRotation());
            break;
        case Neck::Dying:
            EXPECT_EQ(level.neck->localRotation(), engine::Normalized(kDyingPose));
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, HeadRuleTest,
    ::testing::Values(HeadCase{"TracksOnScreenTrackingAndAhead", true, true, false, false, Neck::Tracks},
                      HeadCase{"RestWhenNotTracking", true, false, false, false, Neck::Rest},
                      HeadCase{"RestOffScreen", false, true, false, false, Neck::Rest},
                      HeadCase{"RestAtExactlyRightAngles", true, true, false, true, Neck::Rest},
                      HeadCase{"DyingPoseWhileDying", true, true, true, false, Neck::Dying},
                      HeadCase{"DyingPoseOffScreen", false, false, true, false, Neck::Dying}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MonsterHeadLookTest, SlightlyAheadOfRightAnglesIsTracked) {
    StartLooking(true);
    level.body->transform().Translate({0.0f, 0.0f, 0.01f});
    game::Enemy::trackingPlayer = true;
    Frames(60);
    EXPECT_LT(UpAxisOffAim(), 1.0f);
}

TEST_F(MonsterHeadLookTest, NeckSnapsBackToRestInTheFrameTrackingEnds) {
    StartLooking(false);
    game::Enemy::trackingPlayer = true;
    Frames(30);
    ASSERT_NE(level.neck->localRotation(), engine::IdentityRotation());
    game::Enemy::trackingPlayer = false;
    Frames(1);
    EXPECT_EQ(level.neck->localRotation(), engine::IdentityRotation());
}

class HeadTurnRateTest : public MonsterHeadLookTest, public ::testing::WithParamInterface<float> {};

TEST_P(HeadTurnRateTest, EachFrameBlendsFifteenPercentTowardTheTargetWhateverTheFrameTime) {
    StartLooking(false);
    game::Enemy::trackingPlayer = true;
    const engine::Quat rest = level.neck->rotation();
    Frames(1, GetParam());
    const engine::Quat target = level.headLook->lookRotation;
    ASSERT_GT(engine::Angle(rest, target), 10.0f);
    EXPECT_LT(engine::Angle(level.neck->rotation(), engine::Lerp(rest, target, 0.15f)), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HeadTurnRateTest, ::testing::Values(1.0f / 60.0f, 1.0f / 15.0f));

}  // namespace
