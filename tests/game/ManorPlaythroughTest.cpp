// Playthroughs of the shipped manor on the real engine, navmesh and SQLite store: a game won from a fresh
// store in the order of the level's progression, a game lost after fourteen catches, and a game left
// halfway and continued in a new session on the same store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SaveKeys.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/HoldTorch.h"
#include "player/Interactable.h"
#include "tests/game/ManorFixture.h"
#include "world/BuildLadder.h"
#include "world/OpenDoor.h"
#include "world/Update_SE.h"

namespace {

using engine::Vec3;
using manor_test::kGame;
using manor_test::kLose;
using manor_test::kMenu;
using manor_test::kWin;
using manor_test::ManorFixture;

// How far `object`'s yaw is from `yaw`, in degrees, the short way round.
float YawOff(const engine::GameObject& object, float yaw) {
    const float off = std::fmod(engine::EulerAngles(object.transform().rotation()).y - yaw + 540.0f, 360.0f) - 180.0f;
    return std::abs(off);
}

class ManorPlaythroughTest : public ManorFixture {
protected:
    // The bedroom to the chapel gate: the scare in the corridor, then the three steps of the gate crash
    // that release the monster.
    void WalkTheCorridor() {
        Stand({-60.0f, 0.0f, -34.0f}, 90.0f);
        Stand({-55.0f, 0.0f, -2.0f}, 0.0f);
        EXPECT_EQ(engine::Store::GetInt("Crawl Scare", 0), 1) << "the crawl scare played";
        for (float z : {10.0f, 25.0f, 36.0f}) Stand({-55.0f, 0.0f, z}, 0.0f);
        ASSERT_TRUE(Object("Monster").activeSelf()) << "the gate crash released the monster";
        EXPECT_FALSE(Object("Chapel/Chapel Gate").activeSelf());
    }

    // Puts `item` into the ladder place from the workshop floor and checks that a slot more is fitted.
    void FitLadderPiece() {
        const int before = FittedSlots();
        Stand({4.2f, 0.0f, 9.0f}, 0.0f);
        Stand({4.2f, 0.0f, 12.0f}, 0.0f);
        Run(0.3f);
        EXPECT_EQ(FittedSlots(), before + 1);
        EXPECT_EQ(Held(), "");
    }
    int FittedSlots() {
        int fitted = 0;
        for (int slot = 1; slot <= 4; ++slot)
            fitted += Object("Workshop/Ladder Place/Slot " + std::to_string(slot)).activeSelf() ? 1 : 0;
        return fitted;
    }
    // The three pieces of the layout this saved game chose, with the floor each lies on.
    std::vector<std::pair<std::string, float>> LayoutPieces() {
        const bool a = Object("Ladder Layouts/Layout A").activeSelf();
        EXPECT_NE(a, Object("Ladder Layouts/Layout B").activeSelf()) << "exactly one layout is in use";
        const std::string layout = a ? "Ladder Layouts/Layout A/" : "Ladder Layouts/Layout B/";
        const float floor = a ? -4.5f : 0.0f;
        std::vector<std::pair<std::string, float>> pieces;
        for (const char* spot : a ? std::vector<const char*>{"Cellar Corner", "Store", "Laundry"}
                                  : std::vector<const char*>{"Fountain", "Portico", "Workbench"})
            pieces.push_back({layout + spot + "/Ladder Piece", floor});
        return pieces;
    }
    void TakeFrom(const std::string& path, float floor) {
        const Vec3 at = Object(path).transform().position();
        Take(path, at + Vec3(0.0f, 0.0f, -3.0f), floor);
    }

    // The first half of the game: the monster released and held, the basement opened, the lion served,
    // the courtyard gate opened and the first two pieces of the ladder fitted.
    void PlayFirstHalf() {
        Run(4.0f);  // the fade-in
        WalkTheCorridor();
        Run(0.2f);
        HoldMonster(true);

        Take("Dining Room/Basement Key", {-30.0f, 0.0f, -24.0f});
        Stand({24.0f, 0.0f, -11.0f}, 180.0f);
        EXPECT_EQ(Held(), "") << "the basement door took its key";
        Run(3.0f);
        EXPECT_NEAR(YawOff(Object("Kitchen/Basement Door"), 90.0f), 0.0f, 0.2f);

        // Down the stairs on foot.
        Stand({24.0f, 0.0f, -12.0f}, 180.0f);
        SetAxis("Vertical", 1.0f);
        Run(2.2f);
        ReleaseAxes();
        Run(0.3f);
        EXPECT_LT(Body().transform().position().y, -2.5f) << "the stairs lead down to the basement";

        Take("Basement/Lion Medallion", {12.0f, 0.0f, -34.0f}, -4.5f);
        // Up the stairs on foot, carrying the medallion.
        Stand({24.0f, -4.5f, -34.0f}, 0.0f);
        SetAxis("Vertical", 1.0f);
        Run(2.5f);
        ReleaseAxes();
        Run(0.3f);
        EXPECT_GT(Body().transform().position().y, 1.0f) << "the stairs lead back up to the kitchen";

        Stand({-15.7f, 0.0f, -24.0f}, 90.0f);
        EXPECT_EQ(Held(), "");
        ASSERT_TRUE(Object("Entrance Hall/Gate Key").activeSelf()) << "the lion revealed the gate key";
        Run(1.0f);
        Take("Entrance Hall/Gate Key", {-17.5f, 0.0f, -18.0f});
        Stand({-17.0f, 0.0f, -12.5f}, 0.0f);
        EXPECT_EQ(Held(), "");
        Run(2.0f);
        EXPECT_NEAR(Object("Entrance Hall/Courtyard Gate").transform().position().y, 3.6f, 0.11f);

        const auto pieces = LayoutPieces();
        for (int i = 0; i < 2; ++i) {
            TakeFrom(pieces[i].first, pieces[i].second);
            FitLadderPiece();
        }
    }
};

TEST_F(ManorPlaythroughTest, FromAFreshStoreEverythingCollectedInOrderWinsTheGame) {
    EnterGame();
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kContinue, 0), 1);
    EXPECT_EQ(Player().lives, 14);

    // The bedroom: the torch from the nightstand, the first letter, the wardrobe.
    TapAt(Object("Bedroom/Torch").transform().position(), {-62.0f, 0.0f, -39.0f});
    EXPECT_TRUE(Get<game::HoldTorch>("Bedroom/Torch").work) << "the torch is taken";
    TapAt(Object("Bedroom/Letter 1").transform().position(), {-62.0f, 0.0f, -39.0f});
    ASSERT_TRUE(Object("Letter View").activeSelf()) << "the letter opened";
    EXPECT_THAT(Get<engine::Text>("Letter View/Paper/Letter Text").text, ::testing::HasSubstr("fourteen days"));
    PressUi("Letter View/Close Button");
    EXPECT_FALSE(Object("Letter View").activeSelf());
    TapAt({-62.0f, 2.0f, -39.1f}, {-62.0f, 0.0f, -35.0f});
    ASSERT_FALSE(Body().activeSelf()) << "hidden in the wardrobe";
    EXPECT_TRUE(Object("Bedroom/Wardrobe/Hiding View").activeSelf());
    PressUi("Player Rig/Player UI/Hiding Controls/Leave Button");
    ASSERT_TRUE(Body().activeSelf());

    PlayFirstHalf();
    const auto pieces = LayoutPieces();
    TakeFrom(pieces[2].first, pieces[2].second);
    FitLadderPiece();

    // The first eye from the wine cellar to the gargoyle.
    Take("Basement/Gargoyle Eye", {6.0f, 0.0f, -17.0f}, -4.5f);
    Stand({-26.0f, 0.0f, 34.0f}, 0.0f);
    Stand({-26.0f, 0.0f, 38.0f}, 0.0f);
    EXPECT_EQ(Held(), "");
    EXPECT_TRUE(Object("Courtyard/Gargoyle/Left Eye").activeSelf());

    // The prisoner: an approach with empty hands shows the note, the meat serves him and frees the last
    // piece of the ladder.
    Stand({20.0f, 0.0f, 45.0f}, 90.0f);
    Stand({22.6f, 0.0f, 52.0f}, 90.0f);
    EXPECT_TRUE(Object("Prison Block/Meat Note").activeSelf());
    Take("Kitchen/Meat", {10.0f, 0.0f, -25.0f});
    Stand({20.0f, 0.0f, 45.0f}, 90.0f);
    Stand({22.6f, 0.0f, 52.0f}, 90.0f);
    EXPECT_EQ(Held(), "");
    EXPECT_FALSE(Object("Prison Block/Meat Note").activeSelf());
    ASSERT_TRUE(Object("Prison Block/Ladder Piece").activeSelf());
    Run(0.5f);
    Take("Prison Block/Ladder Piece", {18.0f, 0.0f, 49.0f});
    FitLadderPiece();
    ASSERT_EQ(FittedSlots(), 4);

    // Up the ladder into the attic, on foot.
    Stand({4.2f, 0.0f, 14.3f}, -90.0f);
    SetAxis("Vertical", 1.0f);
    Run(3.2f);
    ReleaseAxes();
    Run(0.5f);
    EXPECT_NEAR(Body().transform().position().y, 6.0f + manor_test::kBodyAboveFeet, 0.2f) << "on the attic floor";

    Stand({-2.0f, 6.0f, 20.0f}, 0.0f);
    EXPECT_EQ(engine::Store::GetInt("Big Monster", 0), 1) << "the big monster screamed";
    Take("Attic/Gargoyle Eye", {-6.0f, 0.0f, 5.0f}, 6.0f);
    // The chute drops the player, eye in hand, into the laundry.
    TapAt({-7.0f, 6.7f, 28.0f}, {-7.0f, 0.0f, 24.0f}, 6.0f);
    EXPECT_LT(Body().transform().position().y, -2.5f);
    EXPECT_TRUE(Body().activeSelf()) << "the chute is a way down, not a hiding place";
    EXPECT_EQ(Held(), "Gargoyle Eye");

    Stand({-26.0f, 0.0f, 34.0f}, 0.0f);
    Stand({-26.0f, 0.0f, 38.0f}, 0.0f);
    EXPECT_EQ(Held(), "");
    Run(10.0f);
    const Vec3 gargoyle = Object("Courtyard/Gargoyle").transform().position();
    EXPECT_NEAR(gargoyle.x, Object("Courtyard/Gargoyle Target").transform().position().x, 0.11f)
        << "the gargoyle stepped aside";

    // Through the passage into the library: the switch opens the study.
    Stand({-26.0f, 0.0f, 44.0f}, 0.0f);
    TapAt(Object("Library/Study Switch").transform().position(), {-16.0f, 0.0f, 62.0f});
    Run(3.0f);
    EXPECT_FALSE(Exists("Library/Study Switch"));
    EXPECT_NEAR(YawOff(Object("Library/Study Door"), 0.0f), 0.0f, 0.2f);

    Stand({-8.0f, 0.0f, 56.6f}, 90.0f);
    Take("Study/Key", {2.0f, 0.0f, 63.0f});

    // Out through the front door.
    const float exitAt = engine::Time::timeSinceLevelLoad();
    Stand({-17.5f, 0.0f, -34.0f}, 180.0f);
    Stand({-17.5f, 0.0f, -37.5f}, 180.0f);
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == kWin; }, 12.0f)) << "the win scene loads";
    EXPECT_TRUE(engine::Store::Backend().Entries().empty()) << "the escape cleared the saved game";

    Run(35.0f);  // signed out: the reports go out 3 s after the scene's report at 30 s
    std::vector<services_test::ClientCall> reports;
    for (const auto& call : calls)
        if (call.what == "Progress" || call.what == "Score") reports.push_back(call);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].id, "win");
    EXPECT_EQ(reports[1].id, "time");
    EXPECT_EQ(reports[1].score % 1000, 0);
    EXPECT_GE(reports[1].score / 1000, static_cast<long>(exitAt));
    EXPECT_LE(reports[1].score / 1000, static_cast<long>(exitAt) + 12);
}

// Fourteen catches: each shows the days left on the black screen and wakes the player at the start; the
// fourteenth loads the lose scene with the saved game empty, and the loss is reported.
TEST_F(ManorPlaythroughTest, CaughtFourteenTimesTheGameIsLost) {
    kDt = 0.05f;  // about twenty minutes of play
    EnterGame();
    WalkTheCorridor();
    const Vec3 start = Player().startPosition;
    for (int catches = 1; catches <= 14; ++catches) {
        SCOPED_TRACE(catches);
        // Into the monster's reach, in front of it, until its next look finds the player there.
        const engine::Transform& monster = Object("Monster").transform();
        for (int step = 0; step < 30 && !Monster().deathSequence; ++step) {
            const Vec3 front = monster.position() + monster.forward() * 1.4f;
            Stand({front.x, monster.position().y, front.z}, engine::EulerAngles(monster.rotation()).y + 180.0f);
        }
        ASSERT_TRUE(Monster().deathSequence) << "caught";
        // The last day clears the whole saved game at once, "lives" with it.
        EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kLives, 666), catches < 14 ? 14 - catches : 666);
        if (catches == 14) break;
        if (catches == 1) {
            ASSERT_TRUE(RunUntil([&] { return Get<engine::Text>("Player Rig/Player UI/Days Left").color.a >= 1.0f; },
                                 12.0f))
                << "the caption of the days left shows";
            EXPECT_EQ(Get<engine::Text>("Player Rig/Player UI/Days Left").text, "13 Days Left");
            EXPECT_GE(Get<engine::Image>("Player Rig/Player UI/Black Screen").color.a, 1.0f);
            EXPECT_LT(glm::distance(Body().transform().position(), start), 0.1f) << "awake at the start";
        }
        ASSERT_TRUE(RunUntil([&] { return !Monster().deathSequence; }, 12.0f)) << "the next day begins";
        EXPECT_EQ(Player().lives, 14 - catches);
        // The monster withdraws for a minute, then comes back to where the player stood once the player
        // is far enough away.
        Run(61.0f);
        Stand({5.0f, 0.0f, -25.0f}, 0.0f);
        ASSERT_TRUE(RunUntil([&] { return glm::distance(Object("Monster").transform().position(), start) < 3.0f; },
                             8.0f))
            << "the monster returns to the start";
        Run(6.5f);  // it polls every 3 s: by now it is back, also if it had wandered near the start
    }
    ASSERT_TRUE(RunUntil([&] { return SceneIndex() == kLose; }, 12.0f)) << "the lose scene loads";
    EXPECT_TRUE(engine::Store::Backend().Entries().empty()) << "the last day cleared the saved game";
    Run(24.0f);
    bool lossReported = false;
    for (const auto& call : calls) lossReported = lossReported || (call.what == "Progress" && call.id == "loss");
    EXPECT_TRUE(lossReported);
}

// A game left halfway (the application loses focus and closes) and continued in a new session on the
// same store: doors and gates open, keys used, ladder pieces fitted, events done, the monster loose and the
// carried item in hand.
TEST_F(ManorPlaythroughTest, AGameLeftHalfwayContinuesWhereItWasLeft) {
    Open(kGame);
    PlayFirstHalf();
    Take("Kitchen/Meat", {10.0f, 0.0f, -25.0f});
    CloseSession();

    OpenSession();
    Open(kGame);
    Run(0.5f);
    EXPECT_EQ(Held(), "Meat") << "the item carried at the loss of focus is in hand";
    EXPECT_EQ(Player().lives, 14);
    for (const char* used : {"Dining Room/Basement Key", "Basement/Lion Medallion", "Entrance Hall/Gate Key"})
        EXPECT_FALSE(Exists(used)) << used << " was used up";
    EXPECT_NEAR(YawOff(Object("Kitchen/Basement Door"), 90.0f), 0.0f, 0.2f);
    EXPECT_FALSE(Get<engine::BoxCollider>("Kitchen/Basement Door/Leaf").isEnabled());
    EXPECT_FLOAT_EQ(Object("Entrance Hall/Courtyard Gate").transform().position().y, 3.6f);
    EXPECT_TRUE(Object("Entrance Hall/Courtyard Gate/Chain").activeSelf());
    EXPECT_TRUE(Object("Entrance Hall/Lion/Medallion").activeSelf()) << "the lion keeps its medallion";
    EXPECT_EQ(FittedSlots(), 2);
    EXPECT_TRUE(Object("Monster").activeSelf()) << "the monster is loose from the start";
    EXPECT_FALSE(Object("Chapel/Chapel Gate").activeSelf());
    EXPECT_TRUE(Object("Chapel/Broken Gate").activeSelf());
    EXPECT_FALSE(Object("Corridor/Crawl Scare").activeSelf()) << "the scare does not play twice";
    EXPECT_FALSE(Get<game::HoldTorch>("Bedroom/Torch").work) << "the torch waits on the nightstand";
    Run(2.0f);
    EXPECT_EQ(Monster().heading(), Vec3(-48.0f, 0.0f, 48.0f)) << "a loose monster starts from the chapel";
}

// The shipped menu starts a practice game: the monster, once loose, chases a player in its reach but
// never catches; continuing from the menu keeps the mode.
TEST_F(ManorPlaythroughTest, FromTheMenuAPracticeGameIsChasedButNeverCaught) {
    Open(kMenu);
    Run(0.2f);
    ASSERT_TRUE(Object("Canvas/New Game Group").activeSelf()) << "a fresh store offers only a new game";
    PressUi("Canvas/New Game Group/Practice");
    ASSERT_EQ(SceneIndex(), kGame);
    EXPECT_TRUE(game::MainMenu::practice);
    Run(4.0f);
    WalkTheCorridor();
    const engine::Transform& monster = Object("Monster").transform();
    bool seen = false;
    for (int step = 0; step < 60; ++step) {
        const Vec3 front = monster.position() + monster.forward() * 1.4f;
        Stand({front.x, monster.position().y, front.z}, engine::EulerAngles(monster.rotation()).y + 180.0f);
        ASSERT_FALSE(Monster().deathSequence) << "caught in practice";
        seen = seen || Monster().playerInSight;
    }
    EXPECT_TRUE(seen) << "the monster saw the player it did not catch";
    EXPECT_EQ(Player().lives, 14);

    CloseSession();
    game::MainMenu::practice = false;
    OpenSession();
    Open(kMenu);
    Run(0.2f);
    PressUi("Canvas/Continue Group/Continue");
    EXPECT_TRUE(game::MainMenu::practice) << "the continued game is still a practice game";
}

// The on-screen controls of the game scene: the fade-in shows the set of the chosen hand; the pause
// panel holds the loose monster while it is shown, switches the set, and its resume button brings the
// pause button back and lets the monster go.
TEST_F(ManorPlaythroughTest, TheFadeInShowsTheChosenControlsAndThePausePanelHoldsTheMonster) {
    game::MainMenu::rightLeft = false;
    EnterGame();
    EXPECT_TRUE(Object("Player Rig/Player UI/Left Controls").activeSelf());
    EXPECT_FALSE(Object("Player Rig/Player UI/Right Controls").activeSelf());
    EXPECT_EQ(Get<engine::Image>("Player Rig/Player UI/Fade").color.a, 0.0f) << "the fade ended clear";
    game::MainMenu::rightLeft = true;

    WalkTheCorridor();
    Run(1.5f);
    PressUi("Player Rig/Player UI/Pause Button");
    ASSERT_TRUE(Object("Pause Panel").activeSelf());
    EXPECT_FALSE(Object("Player Rig/Player UI/Pause Button").activeSelf());
    EXPECT_FALSE(Monster().hunting) << "the panel holds the monster";
    PressUi("Pause Panel/Right Left");
    EXPECT_FALSE(game::MainMenu::rightLeft) << "the panel's switch turned to the left hand";
    EXPECT_TRUE(Object("Player Rig/Player UI/Left Controls").activeSelf());
    EXPECT_FALSE(Object("Player Rig/Player UI/Right Controls").activeSelf());
    PressUi("Pause Panel/Resume");
    EXPECT_FALSE(Object("Pause Panel").activeSelf());
    EXPECT_TRUE(Object("Player Rig/Player UI/Pause Button").activeSelf());
    EXPECT_TRUE(Monster().hunting);
}

}  // namespace
