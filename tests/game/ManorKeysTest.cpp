// The manor's panels by key and pointer, as a desktop or gamepad player reaches them: Esc or the
// gamepad's start button opens the pause panel and closes it again; the pause panel and the letter view free
// the pointer to click their buttons while they are open, and the game takes it back for mouse look when they
// close; the gamepad's d-pad and A work the pause panel's switches, its Y closes a letter, and Space or Y
// leaves a hiding place. In the menu a gamepad's A
// plays on (the saved game, else a new one), Y starts a new game over a saved one and X a practice game;
// B closes the credits page, which keeps A from the buttons under it.

#include <gtest/gtest.h>

#include <string>

#include "core/MainMenu.h"
#include "engine/input/touch/FreePointer.h"
#include "engine/ui/Toggle.h"
#include "tests/game/ManorFixture.h"

namespace {

using manor_test::kGame;
using manor_test::kMenu;
using manor_test::ManorFixture;

constexpr const char* kPausePanel = "Pause Panel";

class ManorKeysTest : public ManorFixture {
protected:
    void SetUp() override {
        EnterGame();
        ASSERT_FALSE(engine::FreePointer::wanted()) << "the manor starts with the pointer captured";
    }
};

TEST_F(ManorKeysTest, EscapeOrStartOpensAndClosesThePausePanelWhichFreesThePointerWhileOpen) {
    for (const std::string key : {"escape", "gamepad start"}) {
        SCOPED_TRACE(key);
        PressKey(key);
        ASSERT_TRUE(Object(kPausePanel).activeSelf());
        EXPECT_TRUE(engine::FreePointer::wanted());
        EXPECT_FALSE(Monster().hunting) << "the panel holds the monster";
        PressKey(key);
        EXPECT_FALSE(Object(kPausePanel).activeSelf()) << "the same key resumes";
        EXPECT_FALSE(engine::FreePointer::wanted());
        EXPECT_TRUE(Object("Player Rig/Player UI/Pause Button").activeSelf());
    }
}

// The pause panel's switches by gamepad: the d-pad brings the focus to the sound switch, A flips it.
TEST_F(ManorKeysTest, AGamepadWorksThePausePanelsSwitches) {
    PressKey("gamepad start");
    ASSERT_TRUE(Object(kPausePanel).activeSelf());
    PressKey("gamepad dpdown");
    ASSERT_EQ(engine::Selectable::focused(), &Get<engine::Toggle>("Pause Panel/Sound"));
    const bool sound = game::MainMenu::sound;
    PressKey("gamepad a");
    EXPECT_NE(game::MainMenu::sound, sound);
    PressKey("gamepad dpdown");
    EXPECT_EQ(engine::Selectable::focused(), &Get<engine::Toggle>("Pause Panel/Right Left"));
    PressKey("gamepad start");
    EXPECT_FALSE(Object(kPausePanel).activeSelf());
    EXPECT_EQ(engine::Selectable::focused(), nullptr);
}

TEST_F(ManorKeysTest, ALetterFreesThePointerAndTheGamepadsYClosesIt) {
    TapAt(Object("Bedroom/Letter 1").transform().position(), {-62.0f, 0.0f, -39.0f});
    ASSERT_TRUE(Object("Letter View").activeSelf());
    EXPECT_TRUE(engine::FreePointer::wanted());
    PressKey("gamepad y");
    EXPECT_FALSE(Object("Letter View").activeSelf());
    EXPECT_FALSE(engine::FreePointer::wanted());
}

TEST_F(ManorKeysTest, SpaceOrTheGamepadsYLeavesAHidingPlace) {
    for (const std::string key : {"space", "gamepad y"}) {
        SCOPED_TRACE(key);
        TapAt({-62.0f, 2.0f, -39.1f}, {-62.0f, 0.0f, -35.0f});
        ASSERT_FALSE(Body().activeSelf()) << "hidden in the wardrobe";
        EXPECT_FALSE(engine::FreePointer::wanted()) << "the view out of the wardrobe is looked around in";
        PressKey(key);
        EXPECT_TRUE(Body().activeSelf());
    }
}

class MenuKeysTest : public ManorFixture {
protected:
    void OpenMenu() {
        Open(kMenu);
        Run(0.2f);
    }
};

TEST_F(MenuKeysTest, FromAFreshStoreAStartsANewGame) {
    game::MainMenu::practice = true;
    OpenMenu();
    ASSERT_TRUE(Object("Canvas/New Game Group").activeSelf());
    PressKey("gamepad a");
    EXPECT_EQ(SceneIndex(), kGame);
    EXPECT_FALSE(game::MainMenu::practice);
}

TEST_F(MenuKeysTest, TheCreditsPageKeepsAFromTheMenuUnderItAndBClosesIt) {
    OpenMenu();
    PressUi("Canvas/Credits");
    ASSERT_TRUE(Object("Canvas/Credits Letter").activeSelf());
    PressKey("gamepad a");
    EXPECT_EQ(SceneIndex(), kMenu) << "the page lies over the new game button";
    PressKey("gamepad b");
    EXPECT_FALSE(Object("Canvas/Credits Letter").activeSelf());
    PressKey("gamepad a");
    EXPECT_EQ(SceneIndex(), kGame);
}

TEST_F(MenuKeysTest, XStartsAPracticeGameThatAContinuesAndYStartsANewGameOverIt) {
    OpenMenu();
    PressKey("gamepad x");
    ASSERT_EQ(SceneIndex(), kGame);
    EXPECT_TRUE(game::MainMenu::practice);
    Run(4.0f);
    CloseSession();
    game::MainMenu::practice = false;
    OpenSession();

    OpenMenu();
    ASSERT_TRUE(Object("Canvas/Continue Group").activeSelf());
    PressKey("gamepad a");
    EXPECT_EQ(SceneIndex(), kGame);
    EXPECT_TRUE(game::MainMenu::practice) << "the saved practice game continued";

    OpenMenu();
    PressKey("gamepad y");
    EXPECT_EQ(SceneIndex(), kGame);
    EXPECT_FALSE(game::MainMenu::practice) << "a new game, not practice";
}

}  // namespace
