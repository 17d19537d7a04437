// A catch on the hunt level, from the monster's tick through the player's death and next-day sequence:
// the timeline of about 9 s, the captions of the days left, the loss on the last day (also when the
// stored days are already 0 or less) with the saved game cleared, and a next game after a loss.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/SaveKeys.h"
#include "enemy/Enemy.h"
#include "engine/navigation/NavMeshAgent.h"
#include "player/HeldItem.h"
#include "tests/enemy/HuntFixture.h"

namespace {

using engine::Vec3;
using hunt_test::HuntFixture;

float Across(Vec3 a, Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

class NextDayTest : public HuntFixture {
protected:
    // Starts a game with "lives" stored as `storedLives` (absent for nullopt) and lets the monster catch
    // the player, who stands right in front of it, at its first tick. Returns the scene time of the catch.
    float CatchOnFirstTick(std::optional<int> storedLives = std::nullopt) {
        if (storedLives) engine::Store::SetInt(game::SaveKeys::kLives, *storedLives);
        StartHunt([](hunt_test::HuntLevel& l) { l.enemy->waitDuration = 1000.0f; });
        PutPlayer(Eye() + Vec3(0.0f, -1.0f, -1.5f));
        while (!level.enemy->deathSequence && SinceStart() < 1.5f) Frames(1);
        EXPECT_TRUE(level.enemy->deathSequence) << "no catch at the first tick";
        return Now();
    }
    void RunTo(float sceneTime) {
        const int frames = static_cast<int>((sceneTime - Now()) / kDt + 0.5f);
        if (frames > 0) Frames(frames);
    }
    float Black() const { return level.blackScreen->color.a; }
    float Caption() const { return level.daysLeftText->color.a; }
};

TEST_F(NextDayTest, CatchRunsTheDeathLookFadeWakeAndCaptionInAboutNineSeconds) {
    const float caught = CatchOnFirstTick();
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kLives, 0), 13);
    EXPECT_EQ(level.player->lives, 13);
    EXPECT_FALSE(level.player->interactionEnabled);
    EXPECT_FALSE(level.controller->isEnabled());
    level.torch->work = true;  // taken before the catch: the wake puts it back
    const float visitTimerAtCatch = level.enemy->goToPlayerTimer;

    // Death look: the monster is pulled into its killing pose and the view turns toward it, level.
    RunTo(caught + 2.9f);
    EXPECT_LT(glm::distance(level.monster->transform().position(), level.deathTarget->position()), 1e-3f);
    EXPECT_LT(engine::Angle(level.monster->transform().rotation(), level.deathTarget->rotation()), 0.1f);
    Vec3 toMonster = level.monster->transform().position() - level.camera->position();
    toMonster.y = 0.0f;
    EXPECT_LT(engine::Angle(level.camera->forward(), toMonster), 0.5f);
    EXPECT_NEAR(level.camera->forward().y, 0.0f, 1e-3f);
    EXPECT_EQ(Black(), 0.0f);
    const Vec3 killingPose = level.monster->transform().position();

    RunTo(caught + 3.5f);
    EXPECT_NEAR(Black(), 0.5f, 0.05f);
    EXPECT_FALSE(level.player->interactionEnabled);

    // Woken at the start behind the black screen, able to move and tap, the torch back in its place.
    RunTo(caught + 4.5f);
    EXPECT_GE(Black(), 1.0f);
    EXPECT_TRUE(level.player->interactionEnabled);
    EXPECT_TRUE(level.controller->isEnabled());
    EXPECT_LT(Across(level.body->transform().position(), hunt_test::kPlayerStart), 0.05f);
    EXPECT_FALSE(level.torch->work);
    EXPECT_EQ(Caption(), 0.0f);

    RunTo(caught + 5.5f);
    EXPECT_EQ(level.daysLeftText->text, "13 Days Left");
    EXPECT_NEAR(Caption(), 0.5f, 0.05f);
    RunTo(caught + 7.0f);
    EXPECT_GE(Caption(), 1.0f);
    EXPECT_EQ(level.daysLeftText->color.r, 1.0f);
    RunTo(caught + 8.5f);
    EXPECT_EQ(level.daysLeftText->color, engine::Color::Clear());
    EXPECT_GE(Black(), 1.0f);
    EXPECT_TRUE(level.enemy->deathSequence);
    EXPECT_TRUE(game::Enemy::dying);
    // Left in its killing pose, the monster's own step only counts toward its visit to the player.
    EXPECT_LT(glm::distance(level.monster->transform().position(), killingPose), 1e-3f);
    EXPECT_NEAR(level.enemy->goToPlayerTimer - visitTimerAtCatch, 8.5f, 0.05f);

    // The picture returns at once and the monster is let go.
    RunTo(caught + 9.2f);
    EXPECT_EQ(level.blackScreen->color, engine::Color::Clear());
    EXPECT_FALSE(level.enemy->deathSequence);
    EXPECT_TRUE(level.agent->isEnabled());
    EXPECT_FALSE(game::Enemy::dying);
    EXPECT_TRUE(InGameScene());
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kGateCrash, 0), 1) << "the rest of the game is kept";
}

struct CaptionCase {
    const char* name;
    std::optional<int> storedLives;
    const char* caption;
};

class DaysLeftCaptionTest : public NextDayTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(DaysLeftCaptionTest, CaptionShowsTheDaysLeftAfterTheCatch) {
    const CaptionCase& c = GetParam();
    const float caught = CatchOnFirstTick(c.storedLives);
    RunTo(caught + 6.0f);
    EXPECT_EQ(level.daysLeftText->text, c.caption);
    EXPECT_TRUE(InGameScene());
}

INSTANTIATE_TEST_SUITE_P(Days, DaysLeftCaptionTest,
                         ::testing::Values(CaptionCase{"NewGameOfFourteen", std::nullopt, "13 Days Left"},
                                           CaptionCase{"ThreeStored", 3, "2 Days Left"},
                                           CaptionCase{"TwoStored", 2, "1 Day Left"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LossCase {
    const char* name;
    int storedLives;
};

class LastDayTest : public NextDayTest, public ::testing::WithParamInterface<LossCase> {};

// A stored count of 0 or less (never written by the game itself) is a game already without days: its
// next catch loses it too.
TEST_P(LastDayTest, LastCatchFadesToBlackAndLoadsTheLoseSceneWithTheSavedGameCleared) {
    const float caught = CatchOnFirstTick(GetParam().storedLives);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kLives, game::SaveKeys::kAbsent), game::SaveKeys::kAbsent);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kGateCrash, 0), 0);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kContinue, 0), 0);

    RunTo(caught + 8.8f);
    ASSERT_TRUE(InGameScene());
    EXPECT_GE(Black(), 1.0f);
    EXPECT_EQ(level.daysLeftText->text, "") << "no caption on the last day";
    EXPECT_FALSE(level.player->interactionEnabled);

    RunTo(caught + 9.2f);
    EXPECT_EQ(scene().buildIndex(), 2);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kLives, game::SaveKeys::kAbsent), game::SaveKeys::kAbsent);
}

INSTANTIATE_TEST_SUITE_P(Days, LastDayTest,
                         ::testing::Values(LossCase{"OneLeft", 1}, LossCase{"NoneLeft", 0},
                                           LossCase{"BelowNone", -3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NextDayTest, NextGameAfterALossStartsWithoutTheDyingPose) {
    const float caught = CatchOnFirstTick(1);
    RunTo(caught + 9.2f);
    ASSERT_EQ(scene().buildIndex(), 2);
    ASSERT_TRUE(game::Enemy::dying) << "a lost game never ends its death sequence";

    // A new game in the same run, after a game whose last tick tracked the player: the monster's first
    // start clears both flags, so its neck is at rest.
    game::Enemy::trackingPlayer = true;
    StartHunt();
    EXPECT_FALSE(game::Enemy::dying);
    EXPECT_FALSE(game::Enemy::trackingPlayer);
    Frames(1);
    EXPECT_EQ(level.neck->localRotation(), engine::IdentityRotation());
}

TEST_F(NextDayTest, CarriedItemFallsWhereThePlayerWasCaughtAndTheWakeIsEmptyHanded) {
    StartHunt([](hunt_test::HuntLevel& l) { l.enemy->waitDuration = 1000.0f; });
    game::HeldItem& item = GiveItem("Key");
    level.player->DropItemUI->SetActive(true);
    level.player->throwItemUI->SetActive(true);
    PutPlayer(Eye() + Vec3(0.0f, -1.0f, -1.5f));
    const Vec3 caughtAt = level.body->transform().position();
    while (!level.enemy->deathSequence && SinceStart() < 1.5f) Frames(1);
    ASSERT_TRUE(level.enemy->deathSequence);
    EXPECT_EQ(level.player->heldItem.get(), nullptr);
    EXPECT_FALSE(item.isEnabled());
    EXPECT_FALSE(item.rb->isKinematic);
    EXPECT_FALSE(level.player->DropItemUI->activeSelf());
    EXPECT_FALSE(level.player->throwItemUI->activeSelf());

    RunTo(Now() + 6.0f);
    EXPECT_LT(Across(level.body->transform().position(), hunt_test::kPlayerStart), 0.05f);
    EXPECT_LT(Across(item.transform().position(), caughtAt), 1.5f) << "left where the player was caught";
    EXPECT_LT(item.transform().position().y, 0.5f) << "on the floor";
    EXPECT_EQ(level.player->heldItem.get(), nullptr);
}

}  // namespace
