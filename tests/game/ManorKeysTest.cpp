// The manor's panels by key and pointer, as a desktop or gamepad player reaches them: Esc or the
// gamepad's start button opens the pause panel and closes it again; the pause panel and the letter view free
// the pointer to click their buttons while they are open, and the game takes it back for mouse look when they
// close; the gamepad's Y closes a letter, and Space or Y leaves a hiding place.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/touch/FreePointer.h"
#include "tests/game/ManorFixture.h"

namespace {

using manor_test::ManorFixture;

constexpr int kGame = 1;
constexpr const char* kPausePanel = "Pause Panel";

class ManorKeysTest : public ManorFixture {
protected:
    void SetUp() override {
        Open(kGame);
        Run(4.0f);  // the fade-in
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

}  // namespace
