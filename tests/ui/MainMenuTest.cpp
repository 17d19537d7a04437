// The main menu: the group that fits the saved game, the two settings from its toggles, the toggles
// showing the settings, and the way into the game scene.

#include "core/MainMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "core/SaveKeys.h"
#include "engine/store/Store.h"
#include "engine/ui/Toggle.h"
#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/MenuSceneFixture.h"

namespace {

using engine::Toggle;
using game::MainMenu;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MainMenuTest : public ui_test::MenuSceneFixture {
protected:
    Toggle& SoundToggle() { return Get<Toggle>("Canvas/Sound"); }
    Toggle& RightLeftToggle() { return Get<Toggle>("Canvas/Right Left"); }
};

TEST_F(MainMenuTest, OnlyASavedGameMarkedContinueOffersToContinue) {
    struct Case {
        // The absent case is kept apart from a stored 0, since a missing key and a zero reach the
        // menu by different routes although both offer a new game.
        std::optional<int> stored;  // nullopt: absent
        bool offersContinue;
    };
    // 2, 666 and -1 are nonzero and still must not offer to continue, so the menu has to compare
    // with 1 and not test for any nonzero value.
    for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false},
                          Case{666, false}, Case{-1, false}}) {
        // Clears what the previous case stored. The key has to be written before the load, because
        // the menu chooses its group as the scene starts.
        MainMenu::ClearData();
        if (c.stored) engine::Store::SetInt(game::SaveKeys::kContinue, *c.stored);
        LoadFixture("menu.json");
        Frames(1);
        // -999 appears in failure messages for the absent case and is not stored.
        const int label = c.stored.value_or(-999);
        EXPECT_EQ(Object("Canvas/Continue Group").activeSelf(), c.offersContinue) << label;
        EXPECT_EQ(Object("Canvas/New Game Group").activeSelf(), !c.offersContinue) << label;
    }
}

TEST_F(MainMenuTest, NewGameClearsTheSavedGameBeforeTheGameSceneAndContinueKeepsIt) {
    engine::Store::SetInt(game::SaveKeys::kContinue, 1);
    engine::Store::SetInt(game::SaveKeys::kLives, 9);
    LoadFixture("menu.json");
    Frames(1);
    Get<MainMenu>("Main Menu").ContinueGame();
    // The scene change is requested by the call and carried out by the next frame, when the
    // fixture's builder records the index.
    Frames(1);
    EXPECT_THAT(requestedScenes, ElementsAre(1));
    // The fallback of 666 differs from the stored 9, so a lost key cannot pass for a kept one.
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kLives, 666), 9);

    // The builder answered the request with an empty scene, so the menu has to be loaded again
    // before its button can be used.
    LoadFixture("menu.json");
    Frames(1);
    Get<MainMenu>("Main Menu").NewGame();
    // The store is reopened and checked before the next frame builds the game scene. This shows
    // that NewGame() itself empties the store and that the emptying lasts through a reopen.
    ReopenStore();
    EXPECT_THAT(engine::Store::Backend().Entries(), IsEmpty());
    Frames(1);
    // The list is not cleared between the two halves, so the second request is added to the first.
    EXPECT_THAT(requestedScenes, ElementsAre(1, 1));
}

// Practice is a new game that the saved game remembers: continuing it keeps the mode, a new game ends it.
TEST_F(MainMenuTest, PracticeStartsANewGameWhoseModeAContinueRestores) {
    engine::Store::SetInt(game::SaveKeys::kLives, 9);
    LoadFixture("menu.json");
    Frames(1);
    // The old save must be cleared before the practice mark is written, as the reverse order would
    // erase the mark that a later continue depends on.
    Get<MainMenu>("Main Menu").NewPractice();
    EXPECT_TRUE(MainMenu::practice);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kLives, 666), 666) << "the old saved game is cleared";
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kPractice, 0), 1);
    Frames(1);
    EXPECT_THAT(requestedScenes, ElementsAre(1));

    struct Case {
        bool storedPractice;
        bool practiceAfterContinue;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        MainMenu::ClearData();
        // The static starts as the opposite of the expected result, so ContinueGame() has to write
        // it in both cases: with a stored mark it goes from false to true, without one from true
        // to false.
        MainMenu::practice = !c.practiceAfterContinue;
        if (c.storedPractice) engine::Store::SetInt(game::SaveKeys::kPractice, 1);
        LoadFixture("menu.json");
        Frames(1);
        Get<MainMenu>("Main Menu").ContinueGame();
        EXPECT_EQ(MainMenu::practice, c.practiceAfterContinue) << c.storedPractice;
        // Lets the requested scene change finish before the next case loads the menu.
        Frames(1);
    }

    // Both places that hold the mode are set, the static and the stored key, because a new game
    // has to reset the two together.
    MainMenu::practice = true;
    engine::Store::SetInt(game::SaveKeys::kPractice, 1);
    LoadFixture("menu.json");
    Frames(1);
    Get<MainMenu>("Main Menu").NewGame();
    EXPECT_FALSE(MainMenu::practice);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kPractice, 0), 0);
}

TEST_F(MainMenuTest, SoundOffPausesAtOnceAndTheMenuUnpausesAtEntry) {
    LoadFixture("menu.json");
    Frames(1);
    SoundToggle().SetIsOn(false);
    EXPECT_FALSE(MainMenu::sound);
    EXPECT_TRUE(engine::AudioListener::pause);
    SoundToggle().SetIsOn(true);
    EXPECT_FALSE(engine::AudioListener::pause);
    SoundToggle().SetIsOn(false);
    // The log was last cleared in the fixture's constructor, so the three lines match the three
    // changes above and the load itself added none.
    EXPECT_THAT(engine::DebugLogLines(), ElementsAre("Sound: False", "Sound: True", "Sound: False"));

    LoadFixture("menu.json");  // back from a game with sound still off
    Frames(1);
    // Entry unpauses the listener without touching the setting. The two therefore disagree here:
    // the sound setting is off while the menu is heard.
    EXPECT_FALSE(engine::AudioListener::pause) << "the menu always plays its sound at entry";
    EXPECT_FALSE(MainMenu::sound);
}

TEST_F(MainMenuTest, HandednessOnlyChangesTheSettingAndLogs) {
    LoadFixture("menu.json");
    Frames(1);
    // Takes the active flag of each object in the scene in order, so comparing two results finds
    // any object that was shown or hidden in between.
    const auto shown = [&] {
        std::vector<bool> flags;
        for (const auto& object : scene().objects()) flags.push_back(object->activeSelf());
        return flags;
    };
    const std::vector<bool> before = shown();
    RightLeftToggle().SetIsOn(false);
    EXPECT_FALSE(MainMenu::rightLeft);
    EXPECT_THAT(engine::DebugLogLines(), ElementsAre("Right / Left :False"));
    EXPECT_EQ(shown(), before);
}

TEST_F(MainMenuTest, TheTogglesShowTheSettingsWithoutRaisingTheirEvents) {
    // Both switched off in an earlier game; the scene's toggles start on.
    MainMenu::sound = false;
    // The statics are set before the load, since the menu copies them into its toggles as it
    // starts.
    MainMenu::rightLeft = false;
    LoadFixture("menu.json");
    Frames(1);
    EXPECT_FALSE(SoundToggle().isOn());
    EXPECT_FALSE(RightLeftToggle().isOn());
    // A toggle set through its normal setter would run the handler and log a line such as "Sound:
    // False", so an empty log shows that the silent way was used.
    EXPECT_THAT(engine::DebugLogLines(), IsEmpty()) << "no change event ran";
    // The sound handler would also pause the listener again, undoing the unpause made at entry.
    EXPECT_FALSE(engine::AudioListener::pause) << "the entry's unpause stands";
    // The user's next change is a real one.
    SoundToggle().SetIsOn(true);
    EXPECT_TRUE(MainMenu::sound);
}

// Statics return to their initial values only when a process starts, so this test runs the program
// twice instead of loading a scene twice.
TEST(MainMenuProcess, EveryLaunchStartsWithSoundOnAndTheRightControls) {
    const testing_support::TempFolder folder;
    const std::string fixtures = std::string(NIGHTWAKE_SOURCE_DIR) + "/tests/fixtures/ui/";
    // The in-memory store carries nothing from one run to the next, so the second run can depend
    // on neither the first run's statics nor its saved data.
    const std::string run = "run --headless " + fixtures + "menu.json --frames 4 --store :memory: --dump ";
    const auto first = testing_support::RunNightwake(run + (folder / "first.json").string() + " --input " +
                                                     fixtures + "menu_sound_off.json");
    // A failed run may leave no dump to parse, so the test stops here and prints the program's
    // output.
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto second = testing_support::RunNightwake(run + (folder / "second.json").string());
    ASSERT_EQ(second.exitCode, 0) << second.output;

    auto statics = [&](const char* name) {
        std::ifstream in(folder / name);
        return engine::Json::parse(in)["statics"];
    };
    // The first run must really have switched both settings off, or the second run's values would
    // say nothing about a fresh start.
    EXPECT_EQ(statics("first.json")["MainMenu.sound"], false);
    EXPECT_EQ(statics("first.json")["MainMenu.rightLeft"], false);
    EXPECT_EQ(statics("second.json")["MainMenu.sound"], true);
    EXPECT_EQ(statics("second.json")["MainMenu.rightLeft"], true);
}

}  // namespace
