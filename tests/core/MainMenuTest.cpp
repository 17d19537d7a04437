// The process-wide settings and the clearing of the saved game.

#include "core/MainMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameTimer.h"
#include "core/SaveKeys.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "tests/core/SavedGameFixture.h"

namespace {

using game::GameTimer;
using game::MainMenu;
namespace SaveKeys = game::SaveKeys;

class MainMenuTest : public testing_support::SavedGameFixture {};

// The store and the static are separate: clearing empties the store at once, while playTime keeps
// 42.5 until the next GameTimer is created and finds no stored time.
TEST_F(MainMenuTest, ClearDataDeletesEveryEntryButKeepsThePlayTimeStatic) {
    engine::Store::SetInt(SaveKeys::kContinue, 1);
    engine::Store::SetInt(SaveKeys::kLives, 4);
    engine::Store::SetFloat(SaveKeys::kPlayTime, 42.5f);
    // An 11-character key in the form of a door's or item's save id: clearing must also remove
    // keys that are not among the SaveKeys constants.
    engine::Store::SetInt("QWE-rtyu-12", 1);
    Load([](engine::Scene& s) { s.CreateObject("Game Timer").AddComponent<GameTimer>(); });
    ASSERT_FLOAT_EQ(GameTimer::playTime, 42.5f);

    MainMenu::ClearData();
    EXPECT_FLOAT_EQ(GameTimer::playTime, 42.5f);
    // Reopening shows that the deletion reached the file and not just the open store.
    ReopenStore();
    EXPECT_THAT(engine::Store::Backend().Entries(), ::testing::IsEmpty());

    // The next game starts from nothing.
    Load([](engine::Scene& s) { s.CreateObject("Game Timer").AddComponent<GameTimer>(); });
    EXPECT_FLOAT_EQ(GameTimer::playTime, 0.0f);
}

TEST_F(MainMenuTest, SettingsAreNeverStoredAndSurviveSceneLoadsAndClearing) {
    // The fixture starts both settings at true, so false at the end can only be the value set
    // here, kept through two loads and a clearing.
    MainMenu::sound = false;
    MainMenu::rightLeft = false;
    Load([](engine::Scene& s) { s.CreateObject("Main Menu").AddComponent<MainMenu>(); });
    MainMenu::ClearData();
    Load([](engine::Scene& s) { s.CreateObject("Main Menu").AddComponent<MainMenu>(); });
    Frames(2);
    EXPECT_FALSE(MainMenu::sound);
    EXPECT_FALSE(MainMenu::rightLeft);
    EXPECT_THAT(engine::Store::Backend().Entries(), ::testing::IsEmpty());
}

}  // namespace
