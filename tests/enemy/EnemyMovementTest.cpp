// The monster's own movement on the hunt level: the start of its hunting (new and continued game), roaming
// draws and the wait at a destination, the periodic visit to the player, the path check that gives up an
// unreachable destination, noises, the pause, and the crawl sound and animation following its motion.

#include "enemy/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/animation/Animator.h"
#include "player/HeldItem.h"
#include "tests/enemy/HuntFixture.h"

namespace {

using engine::Vec3;
using hunt_test::HuntFixture;

// Far from the monster, out of sight behind it, so that its senses leave it alone.
constexpr Vec3 kFarAway{-40.0f, 1.0f, 45.0f};

float Across(Vec3 a, Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

// Keeps the monster's heading of every frame as its own Update leaves it, before a path check that
// gives the destination up resumes later in the frame.
class HeadingRecorder : public engine::Behaviour {
public:
    explicit HeadingRecorder(const game::Enemy& enemy) : enemy_(enemy) {}
    void Update() override { headings.push_back(enemy_.heading()); }
    std::vector<Vec3> headings;

private:
    const game::Enemy& enemy_;
};

class EnemyMovementTest : public HuntFixture {};

TEST_F(EnemyMovementTest, NewGameMarksTheReleaseAndHearsOneUnitForFifteenSeconds) {
    StartHunt();
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kGateCrash, 0), 1);
    EXPECT_TRUE(level.enemy->hunting);
    EXPECT_EQ(level.enemy->hearDistance, 1.0f);
    RunUntil(14.9f);
    EXPECT_EQ(level.enemy->hearDistance, 1.0f);
    RunUntil(15.1f);
    EXPECT_EQ(level.enemy->hearDistance, 10.0f);
}

TEST_F(EnemyMovementTest, ContinuedGameHeadsForTheLevelAfterOneSecondAndKeepsItsHearing) {
    engine::Store::SetInt(game::SaveKeys::kGateCrash, 1);
    StartHunt([](hunt_test::HuntLevel& l) { l.enemy->hearDistance = 7.0f; });
    EXPECT_FALSE(level.enemy->hunting);
    RunUntil(0.9f);
    EXPECT_FALSE(level.enemy->hunting);
    RunUntil(1.05f);
    EXPECT_TRUE(level.enemy->hunting);
    EXPECT_EQ(level.enemy->heading(), Vec3(-48.0f, 0.0f, 48.0f));
    EXPECT_LT(Across(level.agent->pathEndPosition(), {-48.0f, 0.0f, 48.0f}), 0.5f);
    RunUntil(20.0f);
    EXPECT_EQ(level.enemy->hearDistance, 7.0f);
}

TEST_F(EnemyMovementTest, RoamingDrawsWholePointsOfTheBoxUpperBoundsExcluded) {
    // Without its agent the monster never has a path, so with no wait it draws in every frame.
    StartHunt([](hunt_test::HuntLevel& l) {
        l.enemy->waitDuration = 0.0f;
        l.body->transform().SetPosition(kFarAway);
    });
    level.agent->enabled = false;
    auto& recorder = scene().CreateObject("Recorder").AddComponent<HeadingRecorder>(*level.enemy);
    Frames(3000);
    ASSERT_EQ(recorder.headings.size(), 3000u);
    Vec3 lowest(1000.0f), highest(-1000.0f);
    for (const Vec3 drawn : recorder.headings) {
        ASSERT_EQ(drawn.x, std::floor(drawn.x));
        ASSERT_EQ(drawn.z, std::floor(drawn.z));
        ASSERT_EQ(drawn.y, 0.0f);
        lowest = glm::min(lowest, drawn);
        highest = glm::max(highest, drawn);
    }
    EXPECT_EQ(lowest.x, -70.0f);
    EXPECT_EQ(highest.x, 29.0f);
    EXPECT_EQ(lowest.z, -40.0f);
    EXPECT_EQ(highest.z, 74.0f);
}

TEST_F(EnemyMovementTest, StandingMonsterPicksItsNextDestinationOnlyOnceTheWaitIsExceeded) {
    StartHunt([](hunt_test::HuntLevel& l) { l.body->transform().SetPosition(kFarAway); });
    const Vec3 before = level.enemy->heading();
    RunUntil(1.95f);
    EXPECT_EQ(level.enemy->heading(), before);
    EXPECT_GT(level.enemy->timer, 1.9f);
    RunUntil(2.1f);
    EXPECT_NE(level.enemy->heading(), before);
    EXPECT_LT(level.enemy->timer, 0.2f);
}

TEST_F(EnemyMovementTest, VisitToThePlayerIsDueAfterItsIntervalAndTakesTheNextRoamingChoice) {
    StartHunt([](hunt_test::HuntLevel& l) {
        l.enemy->goToPlayerTime = 5.0f;
        l.enemy->waitDuration = 1000.0f;
        l.body->transform().SetPosition(kFarAway);
    });
    RunUntil(4.9f);
    EXPECT_FALSE(level.enemy->goToPlayer);
    RunUntil(5.1f);
    EXPECT_TRUE(level.enemy->goToPlayer);
    EXPECT_LT(level.enemy->goToPlayerTimer, 0.2f);

    level.enemy->waitDuration = 0.0f;
    Frames(1);
    EXPECT_EQ(level.enemy->heading(), kFarAway);
    EXPECT_FALSE(level.enemy->goToPlayer);
}

struct PathCheckCase {
    const char* name;
    Vec3 player;
    bool abandoned;
};

class PathCheckTest : public HuntFixture, public ::testing::WithParamInterface<PathCheckCase> {};

TEST_P(PathCheckTest, DestinationIsAbandonedSixSecondsLaterOnlyWhenItCannotBeReached) {
    const PathCheckCase& c = GetParam();
    // The visit to the player gives a destination the test chooses: the player's own position.
    StartHunt([&](hunt_test::HuntLevel& l) {
        l.enemy->goToPlayerTime = 0.5f;
        l.enemy->waitDuration = 1.0f;
        l.body->transform().SetPosition(c.player);
    });
    while (level.enemy->heading() != c.player && SinceStart() < 1.1f) Frames(1);
    ASSERT_EQ(level.enemy->heading(), c.player);
    const float chosen = SinceStart();
    level.enemy->waitDuration = 1000.0f;  // no roaming choice after this one
    RunUntil(chosen + 5.9f);
    EXPECT_EQ(level.enemy->heading(), c.player) << "judged only after its two waits";
    RunUntil(chosen + 6.1f);
    if (c.abandoned) {
        EXPECT_LT(Across(level.enemy->heading(), level.monster->transform().position()), 0.1f);
        Run(0.5f);
        EXPECT_LT(glm::length(level.agent->velocity()), 1e-3f);
    } else {
        EXPECT_EQ(level.enemy->heading(), c.player);
        EXPECT_GT(glm::length(level.agent->velocity()), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Destinations, PathCheckTest,
                         ::testing::Values(PathCheckCase{"InsideTheClosedRoom", {15.0f, 1.0f, 43.0f}, true},
                                           PathCheckCase{"OnTheOpenFloor", {-40.0f, 1.0f, 45.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyMovementTest, NoiseSendsTheMonsterUnlessThePlayerIsInSight) {
    StartHunt([](hunt_test::HuntLevel& l) { l.body->transform().SetPosition(kFarAway); });
    RunUntil(1.5f);
    level.enemy->NewDestination({-20.0f, 0.0f, 20.0f});
    EXPECT_EQ(level.enemy->heading(), Vec3(-20.0f, 0.0f, 20.0f));
    EXPECT_EQ(level.enemy->timer, 0.0f);

    Run(0.5f);
    const float waited = level.enemy->timer;
    level.enemy->playerInSight = true;
    level.enemy->NewDestination({5.0f, 0.0f, 5.0f});
    EXPECT_EQ(level.enemy->heading(), Vec3(-20.0f, 0.0f, 20.0f));
    EXPECT_EQ(level.enemy->timer, waited) << "an ignored noise leaves the wait alone";
}

TEST_F(EnemyMovementTest, PauseHoldsTheMonsterAndItsSensesAndRestoresTheNormalSpeed) {
    StartHunt([](hunt_test::HuntLevel& l) { l.body->transform().SetPosition(kFarAway); });
    level.enemy->NewDestination({-20.0f, 0.0f, 20.0f});
    Run(1.0f);
    level.agent->speed = level.enemy->huntingSpeed;  // as in a chase
    level.enemy->PauseEnemy(true);
    EXPECT_FALSE(level.enemy->hunting);
    const Vec3 held = level.monster->transform().position();
    // A player right in front would be caught at the next tick, were the monster not paused.
    PutPlayer(Eye() + Vec3(0.0f, -1.0f, -1.5f));
    Run(3.0f);
    EXPECT_EQ(level.monster->transform().position(), held);
    EXPECT_TRUE(InGameScene());
    EXPECT_FALSE(level.enemy->deathSequence);

    PutPlayer(kFarAway);
    level.enemy->PauseEnemy(false);
    EXPECT_TRUE(level.enemy->hunting);
    EXPECT_EQ(level.agent->speed, level.enemy->speed);
    Run(0.5f);
    EXPECT_GT(Across(level.monster->transform().position(), held), 0.1f);
}

TEST_F(EnemyMovementTest, CrawlSoundAndAnimationFollowTheMotion) {
    StartHunt([](hunt_test::HuntLevel& l) { l.body->transform().SetPosition(kFarAway); });
    EXPECT_FALSE(level.animator->GetBool("moving"));
    EXPECT_FALSE(level.enemy->crawlingSound->isPlaying());
    EXPECT_EQ(level.animator->speed, 1.0f);

    level.enemy->NewDestination({-20.0f, 0.0f, 20.0f});
    Run(1.0f);
    EXPECT_TRUE(level.enemy->moving);
    EXPECT_TRUE(level.animator->GetBool("moving"));
    EXPECT_TRUE(level.enemy->crawlingSound->isPlaying());
    EXPECT_FLOAT_EQ(level.animator->speed, 3.0f / 3.31f);

    level.enemy->PauseEnemy(true);
    Frames(2);
    EXPECT_FALSE(level.enemy->moving);
    EXPECT_FALSE(level.animator->GetBool("moving"));
    EXPECT_TRUE(level.enemy->crawlingSound->isPaused());
    EXPECT_EQ(level.animator->speed, 1.0f);
}

TEST_F(EnemyMovementTest, HardImpactOfAnItemWithinHearingRadiusDrawsTheMonster) {
    StartHunt([](hunt_test::HuntLevel& l) { l.body->transform().SetPosition(kFarAway); });
    game::HeldItem& item = GiveItem("Bottle");
    Frames(1);
    level.player->ForceDrop();
    // Thrown down onto the floor 6 units from the monster, faster than 10 units per second.
    const Vec3 above = level.monster->transform().position() + Vec3(6.0f, 1.0f, 0.0f);
    item.transform().SetPosition(above);
    item.rb->SetVelocity({0.0f, -15.0f, 0.0f});
    Run(0.5f);
    EXPECT_LT(Across(level.enemy->heading(), above), 0.5f);
    EXPECT_EQ(level.enemy->timer, 0.0f);
}

}  // namespace
