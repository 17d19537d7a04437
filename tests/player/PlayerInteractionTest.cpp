// The player's hub: the start step, taps within and beyond reach, swapping, the drop and throw buttons
// (including a throw that ends in a drop) and their keys, keys used at doors, hiding with what the player
// carries, and what a loss of focus saves of the hand for a restart, hidden or not. Real physics, real
// pointer path, real store file.

#include "player/PlayerInteraction.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "core/MainMenu.h"
#include "core/SaveKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/Store.h"
#include "player/HeldItem.h"
#include "player/Interactable.h"
#include "tests/player/PlayerFixture.h"

namespace {

using engine::Vec3;

// Checks the player's interaction rules by building a small scene around a body at `kBody`, acting
// on it by taps, keys or direct calls, and then reading the item, buttons, sounds and store. Taps
// go through `Take`, which aims at the item's front face, so placing and aiming share one
// distance. The carrying, empty-handed and lying helpers hold the expected states of hand and
// item, and the tests combine them. Scenes are built again inside loops and restarts, which
// replaces `item`. Values the start step reads must be set before the build.
constexpr Vec3 kBody{0.0f, 1.0f, 0.0f};
constexpr float kItemSize = 0.2f;

// An item whose front face lies `distance` ahead of the body, straight in the camera's view.
Vec3 ItemAhead(float distance) {
    // Adds half the item's depth because positions are centres: for a distance of 2.99 the centre
    // lies 3.09 ahead and the face 2.99. `kItemSize` has to match the depth of the box the rig
    // gives its items, or every distance in these tests shifts.
    return kBody + Vec3(0.0f, 0.0f, distance + kItemSize * 0.5f);
}
Vec3 FrontFace(const game::HeldItem& item) {
    // Undoes the half-depth of `ItemAhead` along world z, so the point is on the face only while
    // the item is unrotated and ahead of the body on +z.
    return item.transform().position() - Vec3(0.0f, 0.0f, kItemSize * 0.5f);
}

class PlayerInteractionTest : public testing_support::PlayerFixture {
protected:
    // The sound setting and the listener's pause are static and outlive the scene. Without this
    // reset, a test that switches them would change the starting state of the next one.
    void TearDown() override {
        game::MainMenu::sound = true;
        engine::AudioListener::pause = false;
        PlayerFixture::TearDown();
    }

    // The rig with one item whose front face is `distance` ahead.
    game::HeldItem& BuildWithItemAt(float distance) {
        // The callback assigns `item` while the scene is being built, so the pointer is valid on
        // return. A second call points `item` at the new scene's object, and references from the
        // earlier build must not be used again.
        BuildWith(kBody, [&](engine::Scene& s) { item = &rig.AddItem(s, "Key", ItemAhead(distance)); });
        return *item;
    }
    // Asserts nothing itself, so the same call serves items that should be taken and items that
    // should be refused.
    void Take(game::HeldItem& taken) { TapAt(FrontFace(taken)); }

    // Checks both sides of the bond: the player refers to the item, and the item has its component
    // enabled, its body kinematic so that physics does not move it, and its collider off. Both
    // buttons must show as well.
    void ExpectCarrying(const game::HeldItem& carried) {
        EXPECT_EQ(rig.player->heldItem.get(), &carried);
        EXPECT_EQ(rig.player->HeldItemID(), carried.gameObject().name);
        EXPECT_TRUE(carried.isEnabled());
        EXPECT_TRUE(carried.rb->isKinematic);
        EXPECT_FALSE(carried.col->isEnabled());
        EXPECT_TRUE(rig.dropButton->activeSelf());
        EXPECT_TRUE(rig.throwButton->activeSelf());
    }
    // Looks only at the player and the buttons. Pair it with `ExpectLying` to prove that the item
    // itself was released too.
    void ExpectHandsEmpty() {
        EXPECT_FALSE(rig.player->heldItem);
        EXPECT_EQ(rig.player->HeldItemID(), "");
        EXPECT_EQ(rig.player->HeldItem(), nullptr);
        EXPECT_FALSE(rig.dropButton->activeSelf());
        EXPECT_FALSE(rig.throwButton->activeSelf());
    }
    // The exact reverse of the item's half of `ExpectCarrying`: the component's enabled flag marks
    // being carried, so a lying item has it off, while physics and the collider are back on.
    void ExpectLying(const game::HeldItem& lying) {
        EXPECT_FALSE(lying.isEnabled());
        EXPECT_FALSE(lying.rb->isKinematic);
        EXPECT_TRUE(lying.col->isEnabled());
    }

    // Not owned: it points into the scene last built with an item and is null before that.
    game::HeldItem* item = nullptr;
};

// An empty `stored` means the key is never written, which is a different case from writing the
// absent marker.
struct StoredLives {
    std::optional<int> stored;
    int expected;
};
// GoogleTest finds this overload by argument type and uses it to describe the parameter when a
// case fails.
void PrintTo(const StoredLives& c, std::ostream* os) {
    *os << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << " -> " << c.expected;
}

class PlayerStartTest : public PlayerInteractionTest, public ::testing::WithParamInterface<StoredLives> {};

TEST_P(PlayerStartTest, ReadsTheDaysLeftAndMarksTheGameStarted) {
    // Has to come before the build, since the start step reads the stored value while the scene
    // comes up.
    if (GetParam().stored) engine::Store::SetInt(game::SaveKeys::kLives, *GetParam().stored);
    BuildWith(kBody);
    EXPECT_EQ(rig.player->lives, GetParam().expected);
    EXPECT_EQ(engine::Store::GetInt(game::SaveKeys::kContinue, 0), 1);
    EXPECT_EQ(rig.player->startPosition, kBody);
}

// A missing key and the stored absent marker both give 14, but a stored 0 stays 0, so zero must
// not be treated as "nothing saved".
INSTANTIATE_TEST_SUITE_P(Lives, PlayerStartTest,
                         ::testing::Values(StoredLives{std::nullopt, 14}, StoredLives{1, 1},
                                           StoredLives{game::SaveKeys::kAbsent, 14}, StoredLives{0, 0}));

TEST_F(PlayerInteractionTest, StartPausesAllSoundExactlyWhenSoundIsOff) {
    for (const bool soundOn : {false, true}) {
        game::MainMenu::sound = soundOn;
        engine::AudioListener::pause = soundOn;  // the opposite of what the start step must leave
        BuildWith(kBody);
        EXPECT_EQ(engine::AudioListener::pause, !soundOn) << "sound " << soundOn;
    }
}

struct Reach {
    float distance;
    bool taken;
};
void PrintTo(const Reach& c, std::ostream* os) {
    *os << c.distance << (c.taken ? " taken" : " left");
}

class PlayerReachTest : public PlayerInteractionTest, public ::testing::WithParamInterface<Reach> {};

TEST_P(PlayerReachTest, TakesAnItemOnlyWithinReachOfTheBody) {
    game::HeldItem& key = BuildWithItemAt(GetParam().distance);
    Take(key);
    if (GetParam().taken) {
        ExpectCarrying(key);
        EXPECT_TRUE(rig.pickingUpSound->isPlaying());
    } else {
        ExpectHandsEmpty();
        ExpectLying(key);
        EXPECT_FALSE(rig.pickingUpSound->isPlaying());
    }
}

// A ray's hit point is exact to a few float steps, so the limit of 3 is bracketed a millimetre above it.
INSTANTIATE_TEST_SUITE_P(Distances, PlayerReachTest,
                         ::testing::Values(Reach{2.99f, true}, Reach{3.001f, false}, Reach{1.0f, true},
                                           Reach{4.0f, false}));

TEST_F(PlayerInteractionTest, TappingASecondItemDropsTheFirstWhereItIsAndTakesTheSecond) {
    game::HeldItem* second = nullptr;
    BuildWith(kBody, [&](engine::Scene& s) {
        auto& floor = s.CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        // A box one unit high centred at y = -0.5 puts the floor's top at y = 0.
        testing_support::AddBox(floor, Vec3(40.0f, 1.0f, 40.0f));
        item = &rig.AddItem(s, "Key", ItemAhead(1.0f));
        // The sideways 0.6 keeps the line of sight clear: on the way to this face at depth 2, the
        // line passes depth 1 at x = 0.3, outside the first item's half-width of 0.1. The face is
        // about 2.09 away, so within reach.
        second = &rig.AddItem(s, "Crowbar", ItemAhead(2.0f) + Vec3(0.6f, 0.0f, 0.0f));
    });
    Take(*item);
    Frames(20);  // the pickup sound plays on
    // Only if the sound is already past 0.2 s does a time below 0.05 s after the second tap prove
    // a restart.
    ASSERT_GT(rig.pickingUpSound->time(), 0.2f);
    // Copied before the second tap, because the item starts to fall once it is let go.
    const Vec3 whereHeld = item->transform().position();

    TapAt(FrontFace(*second));
    ExpectCarrying(*second);
    ExpectLying(*item);
    EXPECT_LT(rig.pickingUpSound->time(), 0.05f) << "the pickup sound starts again, once";
    Frames(30);
    EXPECT_LT(item->transform().position().y, whereHeld.y - 0.5f) << "the first item falls from the hand";
    EXPECT_NEAR(item->transform().position().x, whereHeld.x, 0.05f);
}

TEST_F(PlayerInteractionTest, AnItemThatIsAlsoAnInteractableIsTakenNeverActivated) {
    // One distance within reach and one beyond it: being too far to take must not make the tap
    // fall through to opening the letter.
    for (const float distance : {2.5f, 3.5f}) {
        game::HeldItem& letterItem = BuildWithItemAt(distance);
        auto& letter = letterItem.gameObject().AddComponent<game::Interactable>();
        letter.isLetter = true;
        letter.letterUI = *rig.letterText;
        letter.sound = rig.hidingSound;
        Take(letterItem);
        EXPECT_FALSE(rig.letterView->activeSelf()) << distance;
        EXPECT_EQ(rig.player->heldItem.get(), distance < 3.0f ? &letterItem : nullptr) << distance;
    }
}

TEST_F(PlayerInteractionTest, TapsAreIgnoredWhileTheLetterIsOpenOrInteractionIsOff) {
    for (const bool letterOpen : {true, false}) {
        game::HeldItem& key = BuildWithItemAt(1.0f);
        rig.letterView->SetActive(letterOpen);
        // Each pass leaves a single obstacle: first the letter is open with interaction on, then
        // the letter is closed with interaction off. Either one alone must stop the tap.
        rig.player->interactionEnabled = letterOpen;
        Take(key);
        ExpectHandsEmpty();
        EXPECT_FALSE(rig.pickingUpSound->isPlaying());
    }
}

// A wall across the view, its near face `distance` ahead of the camera (the hold point's parent).
void AddWallAhead(engine::Scene& s, float distance) {
    auto& wall = s.CreateObject("Wall");
    // The wall is 0.1 thick, so its centre goes 0.05 further than its near face: a distance of
    // 1.45 puts the centre at 1.5.
    wall.transform().SetPosition(kBody + Vec3(0.0f, 0.0f, distance + 0.05f));
    testing_support::AddBox(wall, Vec3(4.0f, 4.0f, 0.1f));
}

// `thrown` and `dropped` are never both set; with neither set, the item must still be in the hand.
struct ThrowCase {
    const char* name;
    std::optional<float> wall;  // distance of a wall ahead
    bool thrown;
    bool dropped;
};
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerThrowTest : public PlayerInteractionTest, public ::testing::WithParamInterface<ThrowCase> {};

// A throw that its 1.5-unit test blocks falls back to a drop; when the drop succeeds, the item counts as
// dropped (hands empty, no throwing sound); when the drop is blocked too, nothing changes.
TEST_P(PlayerThrowTest, ThrowsOrDropsAndReportsWhichItWas) {
    BuildWith(kBody, [&](engine::Scene& s) {
        item = &rig.AddItem(s, "Key", kBody + Vec3(0.0f, -0.9f, 0.3f));
        if (GetParam().wall) AddWallAhead(s, *GetParam().wall);
    });
    // Puts the item in the hand directly, so no tap or reach is involved.
    rig.player->SavedItem(*item);
    // Both buttons start out showing, so finding them off afterwards proves that letting go hid
    // them.
    rig.dropButton->SetActive(true);
    rig.throwButton->SetActive(true);
    Frames(1);

    rig.player->ThrowItem();
    Frames(1);  // one physics step takes the forces
    EXPECT_EQ(rig.throwingSound->isPlaying(), GetParam().thrown);
    if (GetParam().thrown || GetParam().dropped) {
        ExpectHandsEmpty();
        ExpectLying(*item);
    } else {
        ExpectCarrying(*item);
    }
    const float forwardSpeed = item->rb->velocity().z;
    if (GetParam().thrown) {
        // Speed gained is force times step over mass: 600 * 0.02 gives 12 units per second for a
        // mass of 1. Gravity acts on y alone and leaves z untouched.
        EXPECT_NEAR(forwardSpeed, 600.0f * 0.02f / item->rb->mass, 0.1f);
    } else {
        EXPECT_NEAR(forwardSpeed, 0.0f, 1e-3f);
    }
}

// The cases at 1.55 and 1.45 bracket the throw test's 1.5. Those at 1.0 and 0.5 show that the drop
// has a shorter limit of its own, somewhere between the two.
INSTANTIATE_TEST_SUITE_P(Walls, PlayerThrowTest,
                         ::testing::Values(ThrowCase{"NothingAhead", std::nullopt, true, false},
                                           ThrowCase{"WallJustBeyondTheThrowTest", 1.55f, true, false},
                                           ThrowCase{"WallJustInsideTheThrowTest", 1.45f, false, true},
                                           ThrowCase{"WallAtOne", 1.0f, false, true},
                                           ThrowCase{"WallAtHalf", 0.5f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The drop and throw buttons' keys on a keyboard and a gamepad (fed as the window names them); none acts
// while interaction is off, and other keys do nothing.
TEST_F(PlayerInteractionTest, DropAndThrowKeysDoWhatTheirButtonsDo) {
    // `letGo` covers both drops and throws; the throwing sound, compared with `thrown`, tells them
    // apart.
    struct Case {
        const char* key;
        bool interaction;
        bool letGo;
        bool thrown;
    };
    const Case cases[] = {{"g", true, true, false},          {"gamepad b", true, true, false},
                          {"f", true, true, true},           {"gamepad x", true, true, true},
                          {"h", true, false, false},         {"g", false, false, false},
                          {"gamepad x", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.interaction ? "" : " with interaction off"));
        BuildWith(kBody,
                  [&](engine::Scene& s) { item = &rig.AddItem(s, "Key", kBody + Vec3(0.0f, -0.9f, 0.3f)); });
        rig.player->SavedItem(*item);
        rig.dropButton->SetActive(true);
        rig.throwButton->SetActive(true);
        rig.player->interactionEnabled = c.interaction;
        engine::Input::BeginFrame();
        engine::Input::PressKey(c.key);
        Frames(1);
        // Key state is reached through static calls, not through the scene, so a key left down
        // could carry over into the next case.
        engine::Input::ReleaseKey(c.key);
        if (c.letGo) {
            ExpectHandsEmpty();
        } else {
            ExpectCarrying(*item);
        }
        EXPECT_EQ(rig.throwingSound->isPlaying(), c.thrown);
    }
}

TEST_F(PlayerInteractionTest, UseKeyRecordsTheKeyAsUsedUpUnlessItIsAMasterKey) {
    for (const bool master : {false, true}) {
        game::HeldItem& key = BuildWithItemAt(1.0f);
        key.masterKey = master;
        Take(key);
        rig.player->UseKey();
        ExpectHandsEmpty();
        ExpectLying(key);
        // Both kinds of key leave the hand, but only the ordinary one is recorded. The default of
        // 0 makes "never written" the expected result for the master key.
        EXPECT_EQ(engine::Store::GetInt(key.id, 0), master ? 0 : 1) << "master " << master;
        rig.player->UseKey();  // nothing carried: nothing happens
        ExpectHandsEmpty();
        // Gives the next pass a fresh store; otherwise the 1 recorded for the ordinary key could
        // be read back in the master key's pass, which expects 0.
        UseStoreFile(true);
    }
}

TEST_F(PlayerInteractionTest, AHeldItemDestroyedElsewhereCountsAsNothingCarried) {
    game::HeldItem& key = BuildWithItemAt(1.0f);
    Take(key);
    scene().Destroy(key.gameObject());
    // Lets the destruction take effect. From here on `key` refers to a dead object and must not be
    // touched; the player's own reference has to read as empty.
    Frames(1);
    EXPECT_EQ(rig.player->HeldItemID(), "");
    EXPECT_EQ(rig.player->HeldItem(), nullptr);
    rig.player->ForceDrop();  // nothing left to drop
}

struct HideCase {
    bool carrying;
    bool torchTaken;
};
void PrintTo(const HideCase& c, std::ostream* os) {
    *os << (c.carrying ? "carrying" : "empty-handed") << (c.torchTaken ? ", torch taken" : ", no torch");
}

class PlayerHideTest : public PlayerInteractionTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(PlayerHideTest, HidesAndBringsBackTheBodyTheCarriedItemAndATakenTorch) {
    game::HeldItem& key = BuildWithItemAt(1.0f);
    if (GetParam().carrying) Take(key);
    // `work` is what marks the torch as taken. Only a taken torch disappears with the player; one
    // still lying in the scene stays visible.
    rig.torch->work = GetParam().torchTaken;
    auto& hidingCamera = scene().CreateObject("Wardrobe Camera");
    hidingCamera.SetActive(true);
    // Plays the part of the hiding place's camera: `UnHide` finds it through this static and
    // switches it off.
    game::Interactable::activeCam = hidingCamera;

    rig.player->Hide();
    EXPECT_FALSE(rig.body->activeSelf());
    EXPECT_TRUE(rig.hidingControls->activeSelf());
    EXPECT_FALSE(rig.dropButton->activeSelf());
    EXPECT_FALSE(rig.throwButton->activeSelf());
    // An item that is not in the hand must stay in view while the player hides.
    EXPECT_EQ(key.gameObject().activeSelf(), !GetParam().carrying);
    EXPECT_EQ(rig.player->heldItem.get(), GetParam().carrying ? &key : nullptr)
        << "hidden, it stays the carried one";
    EXPECT_EQ(rig.torch->gameObject().activeSelf(), !GetParam().torchTaken);
    EXPECT_TRUE(rig.hidingSound->isPlaying());
    // One source serves both moments with different settings: pitch 1 and volume 0.1 on hiding,
    // pitch 0.5 and volume 0.01 on leaving.
    EXPECT_FLOAT_EQ(rig.hidingSound->pitch, 1.0f);
    EXPECT_FLOAT_EQ(rig.hidingSound->volume(), 0.1f);
    Frames(5);  // hidden, nothing of the player runs

    // Called directly, which works although the body is inactive and its per-frame code is not
    // running.
    rig.player->UnHide();
    EXPECT_TRUE(rig.body->activeSelf());
    EXPECT_TRUE(key.gameObject().activeSelf());
    EXPECT_TRUE(rig.torch->gameObject().activeSelf());
    EXPECT_FALSE(hidingCamera.activeSelf());
    EXPECT_TRUE(rig.hidingControls->activeSelf()) << "the leave button's wiring hides the controls";
    EXPECT_FLOAT_EQ(rig.hidingSound->pitch, 0.5f);
    EXPECT_FLOAT_EQ(rig.hidingSound->volume(), 0.01f);
    if (GetParam().carrying) {
        ExpectCarrying(key);
    } else {
        ExpectHandsEmpty();
    }
    Frames(2);
    if (GetParam().carrying) {
        // After coming back, the item must be at the hold point again, not merely visible and
        // still referred to.
        EXPECT_EQ(key.transform().position(), rig.holdPoint->position());
    }
}

INSTANTIATE_TEST_SUITE_P(Carrying, PlayerHideTest,
                         ::testing::Values(HideCase{false, false}, HideCase{true, false},
                                           HideCase{false, true}, HideCase{true, true}));

struct FocusRestartCase {
    const char* name;
    bool carrying;
    bool hidden;
};
void PrintTo(const FocusRestartCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerFocusRestartTest : public PlayerInteractionTest,
                               public ::testing::WithParamInterface<FocusRestartCase> {};

// A loss of focus saves what the hand holds, hidden or not, and a restart on the same store file rebuilds
// the scene with exactly that in hand.
TEST_P(PlayerFocusRestartTest, ALossOfFocusSavesTheHandForARestartHiddenOrNot) {
    const FocusRestartCase& c = GetParam();
    // Shared by both builds, so the restarted scene holds the same item for the saved state to be
    // matched to.
    const auto build = [&](engine::Scene& s) { item = &rig.AddItem(s, "Key", ItemAhead(1.0f)); };
    BuildWith(kBody, build);
    // Seeding the opposite value means the check below passes only if losing focus really
    // overwrites it, in the empty-handed case too.
    engine::Store::SetInt(item->id2, c.carrying ? 0 : 1);  // an earlier save says the opposite
    if (c.carrying) Take(*item);
    // Hiding also deactivates a carried item, so the save has to reach an item whose object is
    // inactive.
    if (c.hidden) rig.player->Hide();
    engine_.SetFocus(false);
    // The default matches neither expected value, so a missing entry fails in both cases.
    EXPECT_EQ(engine::Store::GetInt(item->id2, 666), c.carrying ? 1 : 0);

    engine_.scenes().UnloadCurrent();
    UseStoreFile(false);  // the game starts again on the same file
    // Assigns `item` anew; the old pointer died with the unloaded scene. There is no tap after
    // this, so an item found in the hand can only come from the store.
    BuildWith(kBody, build);
    if (c.carrying) {
        EXPECT_EQ(rig.player->heldItem.get(), item);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_FALSE(item->col->isEnabled());
        EXPECT_EQ(item->transform().position(), rig.holdPoint->position());
    } else {
        ExpectHandsEmpty();
        ExpectLying(*item);
    }
}

INSTANTIATE_TEST_SUITE_P(Hand, PlayerFocusRestartTest,
                         ::testing::Values(FocusRestartCase{"CarriedInTheOpen", true, false},
                                           FocusRestartCase{"CarriedWhileHidden", true, true},
                                           FocusRestartCase{"EmptyHandedWhileHidden", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
