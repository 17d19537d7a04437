// The monster's perception ticks on the hunt level: the strict ranges of catch, sight and hearing, the
// cone of sight, a hidden player, a player pressed against the monster, the alert and its standing wait,
// noises during a chase, and the return after a catch with the values of the catch tick.

#include "enemy/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/MainMenu.h"
#include "engine/navigation/NavMeshAgent.h"
#include "player/FirstPersonController.h"
#include "tests/enemy/HuntFixture.h"

namespace {

using engine::Vec3;
using hunt_test::HuntFixture;

float Across(Vec3 a, Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

class EnemyHuntingTest : public HuntFixture {
protected:
    void TearDown() override {
        game::FirstPersonController::currentSpeed = 0.0f;
        game::MainMenu::practice = false;
        HuntFixture::TearDown();
    }

    // Starts the hunt with the monster at `monsterAt`, standing (no roaming choice), chasing at once
    // after an alert, and the senses of the tables: catch 2, sight 5 in a cone of 60 degrees, hearing 8
    // above a movement of 2. The player starts far away, out of its senses.
    void StartStandingHunt(Vec3 monsterAt = hunt_test::kMonsterStart) {
        StartHunt([&](hunt_test::HuntLevel& l) {
            l.monster->transform().SetPosition(monsterAt);
            l.enemy->waitDuration = 1000.0f;
            l.enemy->sightDistance = 5.0f;
            l.enemy->chaseDelay = 0.0f;
        });
        level.enemy->hearDistance = 8.0f;  // a new game starts it at 1
        PutPlayer({-40.0f, 1.0f, 45.0f});
    }
    // Puts the player at `offset` from the eye point, so that the tick measures exactly that vector.
    void PutPlayerAtEye(Vec3 offset) {
        PutPlayer(Eye() + offset);
        ASSERT_EQ(level.body->transform().position() - Eye(), offset);
    }
    void RunToFirstTick() { RunUntil(1.05f); }

    // Stops the monster where it is, facing -z.
    void StandFacingSouth() {
        level.agent->Warp(level.monster->transform().position());
        level.monster->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
    }

    bool Caught() const { return level.enemy->deathSequence; }
    bool Seen() const { return level.enemy->playerInSight; }
    bool Heard() const {
        return !level.enemy->playerInSight && game::Enemy::trackingPlayer &&
               level.enemy->heading() == level.body->transform().position();
    }
};

struct SenseCase {
    const char* name;
    Vec3 offset;     // player minus eye point; the monster faces -z
    float movement;  // the player's published squared speed
    bool caught;
    bool seen;
    bool heard;
};

class SenseRangeTest : public EnemyHuntingTest, public ::testing::WithParamInterface<SenseCase> {};

TEST_P(SenseRangeTest, EveryRangeIsStrictOnSquaredLengths) {
    const SenseCase& c = GetParam();
    StartStandingHunt();
    PutPlayerAtEye(c.offset);
    game::FirstPersonController::currentSpeed = c.movement;
    RunToFirstTick();
    EXPECT_EQ(Caught(), c.caught);
    EXPECT_EQ(Seen(), c.seen);
    EXPECT_EQ(Heard(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SenseRangeTest,
    ::testing::Values(SenseCase{"CaughtJustInsideCatchRange", {0, 0, -1.75f}, 0, true, false, false},
                      SenseCase{"CaughtBehindTheMonster", {0, 0, 1.5f}, 0, true, false, false},
                      SenseCase{"NotCaughtAtExactlyCatchRangeButSeen", {0, 0, -2}, 0, false, true, false},
                      SenseCase{"SeenJustInsideSightRange", {0, 0, -4.75f}, 0, false, true, false},
                      SenseCase{"NotSeenAtExactlySightRange", {0, 0, -5}, 0, false, false, false},
                      SenseCase{"HeardJustInsideHearingRange", {0, 0, 7.75f}, 3, false, false, true},
                      SenseCase{"NotHeardAtExactlyHearingRange", {0, 0, 8}, 3, false, false, false},
                      SenseCase{"NotHeardAtExactlyTheThreshold", {0, 0, 7}, 2, false, false, false},
                      SenseCase{"HeardJustAboveTheThreshold", {0, 0, 7}, 2.01f, false, false, true},
                      SenseCase{"AnyMovementHeardCloserThanFive", {0, 0, 4.75f}, 0.01f, false, false, true},
                      SenseCase{"CloseHearingEndsAtExactlyFive", {0, 0, 5}, 0.5f, false, false, false},
                      SenseCase{"StillPlayerNotHeardClose", {0, 0, 3}, 0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyHuntingTest, HearingIsOneUnitForTheFirstFifteenSecondsOfANewGame) {
    StartHunt([](hunt_test::HuntLevel& l) {
        l.enemy->waitDuration = 1000.0f;
        l.enemy->deathDistance = 0.0f;
    });
    // Behind the monster, 3 units from its eyes, walking: heard only once the range is 10.
    PutPlayerAtEye({0, 0, 3});
    game::FirstPersonController::currentSpeed = 5.0f;
    RunUntil(14.5f);
    EXPECT_FALSE(game::Enemy::trackingPlayer);
    RunUntil(16.6f);
    EXPECT_TRUE(Heard());
}

struct ConeCase {
    const char* name;
    Vec3 offset;
    float fovBeyondMeasuredAngle;  // sightFOV minus the angle the monster measures; 0 is exactly on it
    bool seen;
};

class SightConeTest : public EnemyHuntingTest, public ::testing::WithParamInterface<ConeCase> {};

TEST_P(SightConeTest, PlayerExactlyOnTheConeIsNotSeen) {
    const ConeCase& c = GetParam();
    StartStandingHunt();
    PutPlayer(Eye() + c.offset);
    const Vec3 measured = level.body->transform().position() - Eye();
    const float angle = engine::Angle(level.monster->transform().forward(), measured);
    level.enemy->sightFOV =
        c.fovBeyondMeasuredAngle == 0.0f ? angle : angle + c.fovBeyondMeasuredAngle;
    RunToFirstTick();
    EXPECT_EQ(Seen(), c.seen) << "at " << angle << " degrees";
}

INSTANTIATE_TEST_SUITE_P(Cone, SightConeTest,
                         ::testing::Values(ConeCase{"SidewaysOnTheEdge", {3, 0, -3}, 0.0f, false},
                                           ConeCase{"SidewaysJustInside", {3, 0, -3}, 1e-3f, true},
                                           ConeCase{"HigherOnTheEdge", {0, 3, -3}, 0.0f, false},
                                           ConeCase{"HigherJustInside", {0, 3, -3}, 1e-3f, true},
                                           ConeCase{"HigherOutside", {0, 3, -3}, -1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyHuntingTest, HiddenPlayerIsNeverCaughtSeenOrHeard) {
    StartStandingHunt();
    PutPlayerAtEye({0, -1, -1.5f});
    level.controller->enabled = true;
    level.player->Hide();
    for (float tick = 1.05f; tick < 6.0f; tick += 1.0f) {
        RunUntil(tick);
        EXPECT_FALSE(Caught());
        EXPECT_FALSE(Seen());
        EXPECT_FALSE(game::Enemy::trackingPlayer);
    }
    EXPECT_TRUE(InGameScene());
}

// In practice the monster still sees and chases, but a player within reach is never caught.
TEST_F(EnemyHuntingTest, InPracticeAPlayerWithinReachIsChasedButNeverCaught) {
    game::MainMenu::practice = true;
    StartStandingHunt();
    PutPlayerAtEye({0, 0, -1.75f});
    RunToFirstTick();
    EXPECT_TRUE(Seen());
    for (float tick = 2.05f; tick < 5.0f; tick += 1.0f) {
        RunUntil(tick);
        EXPECT_FALSE(Caught());
        EXPECT_FALSE(game::Enemy::dying);
    }
    game::MainMenu::practice = false;
    RunUntil(5.05f);
    EXPECT_TRUE(Caught()) << "the same reach catches outside practice";
}

TEST_F(EnemyHuntingTest, CapsuleEnclosingTheEyePointIsCaughtWithoutARay) {
    StartStandingHunt();
    PutPlayerAtEye({0, 0, -0.25f});
    RunToFirstTick();
    EXPECT_TRUE(Caught());
    EXPECT_TRUE(game::Enemy::dying);
}

TEST_F(EnemyHuntingTest, WallBetweenThemPreventsTheCatchWithinRange) {
    // The monster just north of the sight wall, the player just south of it.
    StartStandingHunt({10.0f, 0.0f, 31.0f});
    PutPlayerAtEye({0, -1, -1.5f});
    RunToFirstTick();
    EXPECT_FALSE(Caught());
    EXPECT_FALSE(Seen());
}

TEST_F(EnemyHuntingTest, FirstSightingAlertsAndStandsThroughTheChaseDelayWithoutTicks) {
    StartStandingHunt();
    level.enemy->sightDistance = 20.0f;
    level.enemy->chaseDelay = 3.0f;
    const Vec3 firstSeenAt = Eye() + Vec3(0, -1, -8);
    PutPlayer(firstSeenAt);
    RunToFirstTick();
    EXPECT_TRUE(level.enemy->alertedSound->isPlaying());
    EXPECT_TRUE(level.enemy->chasingSound->isPlaying());
    EXPECT_EQ(level.agent->speed, 0.0f);
    EXPECT_TRUE(game::Enemy::trackingPlayer);
    EXPECT_FALSE(Seen()) << "in sight only once the chase begins";

    // Moved during the wait: no tick looks again, and the chase goes where the player stood.
    PutPlayer(Eye() + Vec3(4, -1, -6));
    RunUntil(3.9f);
    EXPECT_EQ(level.agent->speed, 0.0f);
    RunUntil(4.1f);
    EXPECT_TRUE(Seen());
    EXPECT_EQ(level.enemy->heading(), firstSeenAt);
    EXPECT_EQ(level.agent->speed, level.enemy->huntingSpeed);

    // A noise during the chase is ignored.
    level.enemy->NewDestination({-20.0f, 0.0f, 20.0f});
    EXPECT_EQ(level.enemy->heading(), firstSeenAt);
}

struct AlertGapCase {
    const char* name;
    float unseenSeconds;
    bool alerts;
};

class AlertGapTest : public EnemyHuntingTest, public ::testing::WithParamInterface<AlertGapCase> {};

TEST_P(AlertGapTest, SightingAlertsOnlyAfterMoreThanThirtySecondsUnseen) {
    const AlertGapCase& c = GetParam();
    StartStandingHunt();
    level.enemy->chaseDelay = 0.5f;
    level.enemy->deathDistance = 0.0f;
    PutPlayer(Eye() + Vec3(0, 0, -4));
    RunToFirstTick();
    ASSERT_EQ(level.agent->speed, 0.0f) << "the first sighting of a game alerts";
    RunUntil(1.6f);
    ASSERT_TRUE(Seen());
    const float lastSeen = level.enemy->lastAlertSound - started_;

    // Out of sight behind the monster and too far to be heard; then in front of it again.
    StandFacingSouth();
    PutPlayer(Eye() + Vec3(0, 0, 20));
    RunUntil(lastSeen + c.unseenSeconds - 0.5f);
    EXPECT_FALSE(Seen());
    StandFacingSouth();
    PutPlayer(Eye() + Vec3(0, 0, -4));
    while (!Seen() && level.agent->speed != 0.0f && SinceStart() < lastSeen + c.unseenSeconds + 1.5f) Frames(1);
    ASSERT_EQ(SinceStart() - lastSeen > 30.0f, c.alerts) << "the tick came " << SinceStart() - lastSeen << " s after";
    EXPECT_EQ(level.agent->speed == 0.0f, c.alerts);
    EXPECT_EQ(Seen(), !c.alerts) << "an alert stands before the chase";
}

INSTANTIATE_TEST_SUITE_P(Gaps, AlertGapTest,
                         ::testing::Values(AlertGapCase{"TwentySeconds", 20.0f, false},
                                           AlertGapCase{"ThirtyOneSeconds", 31.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyHuntingTest, CatchClosesAnOpenLetterAndHandsOverToTheDeathSequence) {
    StartStandingHunt();
    level.letterView->SetActive(true);
    level.enemy->chasingSound->loop = true;
    level.enemy->chasingSound->Play();
    PutPlayerAtEye({0, -1, -1.5f});
    RunToFirstTick();
    EXPECT_FALSE(level.letterView->activeSelf());
    EXPECT_TRUE(Caught());
    EXPECT_TRUE(game::Enemy::dying);
    EXPECT_FALSE(level.agent->isEnabled());
    EXPECT_FALSE(level.animator->GetBool("moving"));
    EXPECT_TRUE(level.enemy->killSound->isPlaying());
    EXPECT_TRUE(level.enemy->killSound2->isPlaying());
    EXPECT_FALSE(level.enemy->chasingSound->isPlaying());
    EXPECT_FALSE(level.player->interactionEnabled) << "the death sequence has begun";
}

TEST_F(EnemyHuntingTest, AfterACatchTheMonsterRetreatsAndReturnsOnceThePlayerIsFiftyUnitsOfPathAway) {
    StartStandingHunt();
    level.enemy->chaseDelay = 0.5f;
    const Vec3 caughtAt = Eye() + Vec3(0, -1, -1.5f);
    PutPlayer(caughtAt);
    RunToFirstTick();
    ASSERT_TRUE(Caught());
    const float caught = SinceStart();

    // The death sequence takes about 9 s; the monster then waits at its retreat point.
    RunUntil(caught + 9.5f);
    ASSERT_FALSE(level.enemy->deathSequence);
    EXPECT_FALSE(game::Enemy::dying);
    EXPECT_LT(Across(level.monster->transform().position(), hunt_test::kHidingPlace), 0.1f);
    const float retreated = SinceStart();

    // The player wakes at the start and stays there: the return point is the start on the ground, and
    // a path of 0 from it keeps the monster away.
    RunUntil(retreated + 75.0f);
    EXPECT_GT(Across(level.monster->transform().position(), hunt_test::kPlayerStart), 30.0f);
    EXPECT_TRUE(Seen() == false && level.enemy->deathSequence == false);

    // Far enough along the floor: put back at the return point by the poll after next at the latest.
    PutPlayer({-40.0f, 1.0f, 45.0f});
    const float moved = SinceStart();
    while (Across(level.monster->transform().position(), hunt_test::kPlayerStart) > 0.1f &&
           SinceStart() < moved + 6.5f)
        Frames(1);
    EXPECT_LT(Across(level.monster->transform().position(), hunt_test::kPlayerStart), 0.1f);
    EXPECT_LE(SinceStart() - moved, 6.1f);
    // The catch tick goes on with its own values: the player it caught, in sight right in front, is
    // seen for the first time since the catch (an alert), and the chase heads for the place of the catch.
    EXPECT_EQ(level.agent->speed, 0.0f);
    RunUntil(SinceStart() + 0.6f);
    EXPECT_EQ(level.enemy->heading(), caughtAt);
    EXPECT_TRUE(Seen());
}

struct ReturnHeightCase {
    const char* name;
    Vec3 platformCenter;  // an 8 x 8 slab whose top is 2.6 above the floor, with headroom under it
    Vec3 farAway;         // on the floor, more than 50 units of path from the slab
    bool returns;
};

class ReturnHeightTest : public EnemyHuntingTest, public ::testing::WithParamInterface<ReturnHeightCase> {};

// A return point west of x = 10 and above -3 is put on the ground floor: the monster comes back under the
// slab the player stood on. East of it the point keeps its height: it lies on the slab, from which no
// complete path leads to the player, so the monster stays away.
TEST_P(ReturnHeightTest, ReturnPointWestOfTenIsPutOnTheGround) {
    const ReturnHeightCase& c = GetParam();
    StartHunt([&](hunt_test::HuntLevel& l) {
        hunt_test::AddWall(scene(), "Slab", c.platformCenter, {8.0f, 0.2f, 8.0f});
        l.enemy->waitDuration = 1000.0f;
    });
    PutPlayerAtEye({0, -1, -1.5f});
    RunUntil(1.05f);
    ASSERT_TRUE(Caught());
    // Put at the retreat point two frames after the death sequence lets it go.
    while (level.enemy->deathSequence && SinceStart() < 12.0f) Frames(1);
    Frames(2);
    const float retreated = SinceStart();
    ASSERT_LT(Across(level.monster->transform().position(), hunt_test::kHidingPlace), 0.1f);

    const Vec3 onSlab = c.platformCenter + Vec3(0.0f, 0.1f + 1.0f, 0.0f);
    RunUntil(retreated + 30.0f);
    PutPlayer(onSlab);
    RunUntil(retreated + 61.0f);
    PutPlayer(c.farAway);
    while (Across(level.monster->transform().position(), hunt_test::kHidingPlace) < 0.1f &&
           SinceStart() < retreated + 72.0f)
        Frames(1);
    const Vec3 monster = level.monster->transform().position();
    if (c.returns) {
        EXPECT_LT(Across(monster, onSlab), 0.1f);
        EXPECT_LT(monster.y, 0.5f) << "on the floor under the slab";
    } else {
        EXPECT_LT(Across(monster, hunt_test::kHidingPlace), 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slabs, ReturnHeightTest,
                         ::testing::Values(ReturnHeightCase{"WestOfTen", {-42, 2.5f, 4}, {10, 1, 45}, true},
                                           ReturnHeightCase{"EastOfTen", {15, 2.5f, 8}, {-40, 1, 45}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
