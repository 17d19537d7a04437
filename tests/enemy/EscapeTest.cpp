// The escape on the hunt level: the picture and the sound fade out over 10 s, the saved game is kept
// until the frame that asks for the win scene, the monster cannot catch an escaping player (even on the
// last day), and a second entry into the exit does not start the escape again.

#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "enemy/Enemy.h"
#include "engine/audio/AudioListener.h"
#include "tests/enemy/HuntFixture.h"

namespace {

using engine::Vec3;
using hunt_test::HuntFixture;

class EscapeTest : public HuntFixture {
protected:
    // A game with the monster loose and standing, the player far from it; the escape begins.
    float Escape() {
        StartHunt([](hunt_test::HuntLevel& l) { l.enemy->waitDuration = 1000.0f; });
        level.player->StartWin();
        return Now();
    }
    void RunTo(float sceneTime) {
        const int frames = static_cast<int>((sceneTime - Now()) / kDt + 0.5f);
        if (frames > 0) Frames(frames);
    }
};

TEST_F(EscapeTest, SoundIsSilentFromTwoAndAHalfSecondsAndThePictureBlackAfterOne) {
    const float began = Escape();
    EXPECT_EQ(engine::AudioListener::volume, 1.0f);
    EXPECT_FALSE(level.controller->isEnabled());
    EXPECT_TRUE(level.player->interactionEnabled) << "taps go on during the escape";

    float lastVolume = 1.0f;
    while (InGameScene() && Now() - began < 10.5f) {
        Frames(1);
        if (!InGameScene()) break;
        const float elapsed = Now() - began;
        const float volume = engine::AudioListener::volume;
        EXPECT_LT(volume, lastVolume) << "at " << elapsed << " s";
        // Set from the elapsed time before each frame's own step, the black screen after it.
        EXPECT_NEAR(volume, 1.0f - 0.4f * elapsed, 1e-3f) << "at " << elapsed << " s";
        EXPECT_NEAR(level.blackScreen->color.a, elapsed + kDt, 1e-3f);
        // Silence (0 or below, which the sound output takes as 0) from 2.5 s on.
        if (elapsed > 2.5f + kDt * 0.5f) {
            EXPECT_LE(volume, 0.0f) << "at " << elapsed << " s";
        }
        lastVolume = volume;
    }
    EXPECT_NEAR(lastVolume, -3.0f, 0.05f);
    EXPECT_EQ(scene().buildIndex(), 3);
}

TEST_F(EscapeTest, SavedGameIsKeptThroughTheFadeAndClearedWhenTheWinSceneIsAskedFor) {
    const float began = Escape();
    RunTo(began + 9.9f);
    ASSERT_TRUE(InGameScene());
    // Quitting now would keep the game: it is still there to be continued.
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kContinue, 0), 1);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kGateCrash, 0), 1);

    RunTo(began + 10.1f);
    EXPECT_EQ(scene().buildIndex(), 3);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kContinue, 0), 0);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kGateCrash, 0), 0);
}

struct EscapeCatchCase {
    const char* name;
    int storedLives;
};

class CatchDuringEscapeTest : public EscapeTest, public ::testing::WithParamInterface<EscapeCatchCase> {};

TEST_P(CatchDuringEscapeTest, MonsterCannotCatchAnEscapingPlayer) {
    engine::Store::SetInt(game::SaveKeys::kLives, GetParam().storedLives);
    const float began = Escape();
    PutPlayer(Eye() + Vec3(0.0f, -1.0f, -1.5f));
    RunTo(began + 9.9f);
    ASSERT_TRUE(InGameScene());
    EXPECT_FALSE(level.enemy->deathSequence);
    EXPECT_EQ(level.player->lives, GetParam().storedLives);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kLives, 0), GetParam().storedLives);
    RunTo(began + 10.1f);
    EXPECT_EQ(scene().buildIndex(), 3) << "won, not lost";
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kLives, game::SaveKeys::kAbsent), game::SaveKeys::kAbsent);
}

INSTANTIATE_TEST_SUITE_P(Days, CatchDuringEscapeTest,
                         ::testing::Values(EscapeCatchCase{"LastDay", 1}, EscapeCatchCase{"DaysToSpare", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EscapeTest, SecondEntryIntoTheExitDoesNotStartTheEscapeAgain) {
    const float began = Escape();
    RunTo(began + 5.0f);
    const float volume = engine::AudioListener::volume;
    level.player->StartWin();
    EXPECT_EQ(engine::AudioListener::volume, volume) << "no new fade from full sound";
    RunTo(began + 10.1f);
    EXPECT_EQ(scene().buildIndex(), 3);
}

}  // namespace
