// Letters and hiding places, activated by real taps through the player: the letter view with its text,
// layout step and delayed fade-in; hiding within 2.7 units and leaving again; the special hide that moves
// a player standing above height 0.

#include "player/Interactable.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/player/PlayerFixture.h"

namespace {

using engine::Vec3;

// Places a panel straight ahead of the player's body, taps its front face, and checks what the
// player rig shows afterwards. The tap travels from pointer to camera ray to the panel's
// Interactable, whose flags choose between letter, hiding place, special hide and nothing. Because
// the camera sits at the body's centre, the panel's distance is also the distance to the tapped
// point. Scene pointers are filled while the scene is built, so building comes before tapping, and
// the static activeCam is shared between tests and must be cleared.
constexpr Vec3 kBody{0.0f, 1.0f, 0.0f};
constexpr float kThickness = 0.2f;

class InteractableTest : public testing_support::PlayerFixture {
protected:
    void TearDown() override {
        // A static outlives the scene it points into. Left set, it would carry over into the next
        // test, and the refused cases expect it to be empty.
        game::Interactable::activeCam = nullptr;
        PlayerFixture::TearDown();
    }

    // A panel whose front face lies `distance` ahead of a body at `body`, in the camera's view.
    game::Interactable& AddPanel(engine::Scene& s, const char* name, Vec3 body, float distance) {
        auto& object = s.CreateObject(name);
        // The centre lies half a thickness behind the face: for a distance of 2.7 it is at 2.8 and
        // the face at 2.7.
        object.transform().SetPosition(body + Vec3(0.0f, 0.0f, distance + kThickness * 0.5f));
        testing_support::AddBox(object, Vec3(1.0f, 1.0f, kThickness));
        return object.AddComponent<game::Interactable>();
    }
    // Undoes the offset made in AddPanel, so a tap here meets the panel at the distance the test
    // asked for.
    static Vec3 FrontFace(const game::Interactable& panel) {
        return panel.transform().position() - Vec3(0.0f, 0.0f, kThickness * 0.5f);
    }

    // A hiding place `distance` ahead, with its camera and its spawn point turned to face -x.
    game::Interactable& BuildWithHidingPlace(float distance, Vec3 body = kBody) {
        BuildWith(body, [&](engine::Scene& s) {
            place = &AddPanel(s, "Wardrobe", body, distance);
            place->isHidingPlace = true;
            hidingCamera = &s.CreateObject("Wardrobe Camera", &place->transform());
            // Starts off, so finding it active later is the effect of hiding.
            hidingCamera->SetActive(false);
            auto& spawn = s.CreateObject("Wardrobe Spawn");
            spawn.transform().SetPosition({3.0f, 1.0f, 3.0f});
            spawn.transform().SetRotation(kSpawnRotation);
            place->cam = *hidingCamera;
            place->spawnTransform = spawn.transform();
            // Set for ordinary hiding places too. It differs from the spawn point at (3, 1, 3), so
            // the final position tells which of the two was used.
            place->specialPlace = Vec3(-4.0f, 6.0f, 2.0f);
        });
        return *place;
    }

    // The body is switched off but already stands at the spawn point with its rotation, so leaving
    // needs no further move.
    void ExpectHidden() {
        EXPECT_FALSE(rig.body->activeSelf());
        EXPECT_TRUE(hidingCamera->activeSelf());
        EXPECT_EQ(game::Interactable::activeCam.get(), hidingCamera);
        EXPECT_EQ(rig.body->transform().position(), Vec3(3.0f, 1.0f, 3.0f));
        EXPECT_NEAR(engine::Angle(rig.body->transform().rotation(), kSpawnRotation), 0.0f, 0.01f);
        EXPECT_TRUE(rig.hidingControls->activeSelf());
        EXPECT_TRUE(rig.hidingSound->isPlaying());
    }

    static inline const engine::Quat kSpawnRotation = engine::Euler(0.0f, -90.0f, 0.0f);
    // Both are set by the build step and owned by the scene.
    game::Interactable* place = nullptr;
    engine::GameObject* hidingCamera = nullptr;
};

struct HidingReach {
    float distance;
    bool hides;
};
void PrintTo(const HidingReach& c, std::ostream* os) {
    *os << c.distance << (c.hides ? " hides" : " refused");
}

class InteractableReachTest : public InteractableTest, public ::testing::WithParamInterface<HidingReach> {};

TEST_P(InteractableReachTest, HidesOnlyFromWithinItsOwnReach) {
    game::Interactable& wardrobe = BuildWithHidingPlace(GetParam().distance);
    TapAt(FrontFace(wardrobe));
    if (GetParam().hides) {
        ExpectHidden();
    } else {
        // A refused tap must leave everything as it was, including the sound and the static
        // camera.
        EXPECT_TRUE(rig.body->activeSelf());
        EXPECT_FALSE(hidingCamera->activeSelf());
        EXPECT_FALSE(game::Interactable::activeCam);
        EXPECT_EQ(rig.body->transform().position(), kBody);
        EXPECT_FALSE(rig.hidingSound->isPlaying());
    }
}

// The bound is inclusive: 2.7 still hides and 2.8 does not.
INSTANTIATE_TEST_SUITE_P(Distances, InteractableReachTest,
                         ::testing::Values(HidingReach{2.69f, true}, HidingReach{2.7f, true},
                                           HidingReach{2.8f, false}, HidingReach{2.95f, false}));

TEST_F(InteractableTest, LeavingBringsTheBodyBackAtTheSpawnPointAndSwitchesTheHidingCameraOff) {
    game::HeldItem* key = nullptr;
    BuildWith(kBody, [&](engine::Scene& s) {
        // Set up by hand because BuildWithHidingPlace has no way to add the key to the same scene.
        place = &AddPanel(s, "Wardrobe", kBody, 2.0f);
        place->isHidingPlace = true;
        hidingCamera = &s.CreateObject("Wardrobe Camera");
        hidingCamera->SetActive(false);
        place->cam = *hidingCamera;
        auto& spawn = s.CreateObject("Wardrobe Spawn");
        spawn.transform().SetPosition({3.0f, 1.0f, 3.0f});
        spawn.transform().SetRotation(kSpawnRotation);
        place->spawnTransform = spawn.transform();
        // Lies off to the side, clear of the line from the camera to the wardrobe.
        key = &rig.AddItem(s, "Key", {-5.0f, 0.1f, 0.0f});
    });
    // Puts the key in the player's hand without a tap, and the next line marks the torch as taken
    // although it lies 20 units away. Hiding must then switch off both carried objects.
    rig.player->SavedItem(*key);
    rig.torch->work = true;
    Frames(1);
    TapAt(FrontFace(*place));
    ExpectHidden();
    EXPECT_FALSE(key->gameObject().activeSelf());
    EXPECT_FALSE(rig.torch->gameObject().activeSelf());

    rig.player->UnHide();
    Frames(2);
    EXPECT_TRUE(rig.body->activeSelf());
    EXPECT_FALSE(hidingCamera->activeSelf());
    // This is the object's name; AddItem gave the item the ids "Key used" and "Key carried".
    EXPECT_EQ(rig.player->HeldItemID(), "Key");
    EXPECT_TRUE(key->gameObject().activeSelf());
    // The hold point hangs from the camera, which hangs from the body, so the key has to follow to
    // the spawn point as well.
    EXPECT_EQ(key->transform().position(), rig.holdPoint->position());
    EXPECT_EQ(rig.body->transform().position(), Vec3(3.0f, 1.0f, 3.0f));
    // The controller keeps a target rotation of its own, which must agree with the spawn point and
    // not stay at the old facing along +z.
    EXPECT_NEAR(engine::Angle(rig.controller->characterTargetRot, kSpawnRotation), 0.0f, 0.01f);
}

struct SpecialHide {
    float bodyHeight;
    bool moved;
};
void PrintTo(const SpecialHide& c, std::ostream* os) {
    *os << "height " << c.bodyHeight << (c.moved ? " moved" : " hidden");
}

class InteractableSpecialTest : public InteractableTest, public ::testing::WithParamInterface<SpecialHide> {};

TEST_P(InteractableSpecialTest, MovesABodyAboveHeightZeroAndHidesOneAtOrBelowIt) {
    const Vec3 body(0.0f, GetParam().bodyHeight, 0.0f);
    // The panel is built at the body's height, so the tap stays level and 2 units away, and height
    // is the one thing that varies.
    game::Interactable& hatch = BuildWithHidingPlace(2.0f, body);
    // Set after the scene is built, which works because it is in place before the tap.
    hatch.specialHide = true;
    TapAt(FrontFace(hatch));
    if (GetParam().moved) {
        EXPECT_TRUE(rig.body->activeSelf()) << "a special hide does not hide";
        // The position comes from specialPlace but the rotation still comes from the spawn point.
        EXPECT_EQ(rig.body->transform().position(), Vec3(-4.0f, 6.0f, 2.0f));
        EXPECT_NEAR(engine::Angle(rig.body->transform().rotation(), kSpawnRotation), 0.0f, 0.01f);
        // The body stays in play after a special hide, so its capsule has to be on at the end.
        EXPECT_TRUE(rig.capsule->isEnabled());
        EXPECT_FALSE(hidingCamera->activeSelf());
        EXPECT_FALSE(rig.hidingControls->activeSelf());
        EXPECT_TRUE(rig.hidingSound->isPlaying());
        EXPECT_FLOAT_EQ(rig.hidingSound->volume(), 0.1f);
    } else {
        ExpectHidden();
    }
}

// Heights 0.01 and 0.0 sit on either side of the bound: above zero moves, while zero itself hides
// as usual.
INSTANTIATE_TEST_SUITE_P(Heights, InteractableSpecialTest,
                         ::testing::Values(SpecialHide{1.0f, true}, SpecialHide{0.01f, true},
                                           SpecialHide{0.0f, false}, SpecialHide{-1.0f, false}));

TEST_F(InteractableTest, AnObjectThatIsNeitherLetterNorHidingPlaceDoesNothing) {
    // One unit is well within reach, so nothing happening is due to the unset flags and not to
    // distance.
    BuildWith(kBody, [&](engine::Scene& s) { place = &AddPanel(s, "Shelf", kBody, 1.0f); });
    TapAt(FrontFace(*place));
    EXPECT_TRUE(rig.body->activeSelf());
    EXPECT_FALSE(rig.letterView->activeSelf());
    EXPECT_FALSE(rig.hidingControls->activeSelf());
    EXPECT_FALSE(rig.hidingSound->isPlaying());
}

// ---- letters ----

struct LetterLayout {
    // Doubles as the suffix of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there, which excludes spaces.
    const char* name;
    const char* message;
    bool fitted;   // a size fitter sizes the text to its preferred height
    float height;  // the text's size-delta height when not fitted
};
void PrintTo(const LetterLayout& c, std::ostream* os) {
    *os << c.name;
}

class InteractableLetterTest : public InteractableTest, public ::testing::WithParamInterface<LetterLayout> {};

TEST_P(InteractableLetterTest, OpensTheViewWithItsTextPlacedByItsHeightThenShowsItAfterATenthOfASecond) {
    const LetterLayout& c = GetParam();
    engine::AudioSource* paper = nullptr;
    BuildWith(kBody, [&](engine::Scene& s) {
        place = &AddPanel(s, "Letter", kBody, 1.5f);
        place->isLetter = true;
        place->message = c.message;
        place->letterUI = *rig.letterText;
        paper = &testing_support::AddSound(place->gameObject());
        place->sound = *paper;
    });
    auto& rect = *rig.letterText->gameObject().GetComponent<engine::RectTransform>();
    // The width of 400 is the one handed to PreferredHeight below; the two must agree, since
    // wrapping, and with it the height, depends on width. The fitted case starts at height 0, so a
    // layout that was not refreshed would show up as 0.
    rect.sizeDelta = {400.0f, c.height};
    if (c.fitted)
        rig.letterText->gameObject().AddComponent<engine::ContentSizeFitter>().verticalFit =
            engine::FitMode::PreferredSize;
    // The x of 12 and z of 3 must survive the placing, while the y of 50 has to be replaced in
    // each case.
    rig.letterText->transform().SetLocalPosition({12.0f, 50.0f, 3.0f});
    auto& group = *rig.letterView->GetComponent<engine::CanvasGroup>();

    TapAt(FrontFace(*place));
    EXPECT_TRUE(paper->isPlaying());
    EXPECT_TRUE(rig.letterView->activeSelf());
    EXPECT_EQ(rig.letterText->text, c.message);
    const float h = c.fitted ? rig.letterText->PreferredHeight(400.0f) : c.height;
    if (c.fitted) {
        // Stops the test here, since a position worked out from a stale height would say nothing.
        ASSERT_EQ(rect.sizeDelta.y, h) << "the layout is brought up to date before the placing";
    }
    // A positive height puts the text half of it down: 80 gives y = -40. Heights of 0 and -30 both
    // give 0.
    EXPECT_EQ(rig.letterText->transform().localPosition(), Vec3(12.0f, h > 0.0f ? -h * 0.5f : 0.0f, 3.0f));
    EXPECT_EQ(group.alpha, 0.0f);

    Frames(5);  // 0.083 s after the tap
    EXPECT_EQ(group.alpha, 0.0f);
    // The tap's own frame is not counted; six frames of 1/60 s make the 0.1 s. Alpha goes from 0
    // to 1 within this single frame, with no partial value expected.
    Frames(1);  // 0.1 s after it
    EXPECT_EQ(group.alpha, 1.0f);
}

// The fitted case takes its height from the text, the others from the fixed value: one positive,
// one zero and one negative.
INSTANTIATE_TEST_SUITE_P(
    Heights, InteractableLetterTest,
    ::testing::Values(LetterLayout{"LongTextFitted",
                                   "Day nine. The water in the cellar rose again. I hid the brass key behind "
                                   "the boiler, where it cannot see. Do not go down after dark.",
                                   true, 0.0f},
                      LetterLayout{"FixedHeight", "Run.", false, 80.0f},
                      LetterLayout{"ZeroHeight", "Run.", false, 0.0f},
                      LetterLayout{"NegativeHeight", "Run.", false, -30.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InteractableTest, AReopenedLetterShowsItsCurrentMessage) {
    BuildWith(kBody, [&](engine::Scene& s) {
        place = &AddPanel(s, "Letter", kBody, 1.5f);
        place->isLetter = true;
        place->message = "Run.";
        place->letterUI = *rig.letterText;
        place->sound = testing_support::AddSound(place->gameObject());
    });
    TapAt(FrontFace(*place));
    EXPECT_EQ(rig.letterText->text, "Run.");
    // Switched off directly, leaving the old text in place, so the second tap has something
    // outdated to overwrite.
    rig.letterView->SetActive(false);  // the close button
    place->message = "Беги.";          // another language chosen meanwhile
    // The message must be read afresh at each opening; text kept from the first one would still
    // say "Run."
    TapAt(FrontFace(*place));
    EXPECT_EQ(rig.letterText->text, "Беги.");
}

}  // namespace
