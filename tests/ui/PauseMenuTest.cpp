// The pause panel: the monster held while it is shown, the brightness of the control images, the
// handedness and sound settings, head bob, resuming, and quitting the way closing the window does.

#include "ui/PauseMenu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/GameTimer.h"
#include "core/MainMenu.h"
#include "core/MonsterPause.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "player/HeadBobber.h"
#include "tests/core/SavedGameFixture.h"

namespace {

using game::MainMenu;
using game::PauseMenu;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the monster, whose class lives with the enemy: it records what the panel asks of it.
class StandInMonster : public game::NoiseListener, public game::MonsterPause {
public:
    // The noise side of the monster has no part in these tests, so it gets the least that
    // satisfies the interface.
    float HearingRadius() const override { return 0.0f; }
    void NewDestination(engine::Vec3) override {}
    // Keeps the calls in order with their values, so a test can tell a missing call, a repeated
    // one and a wrong order apart.
    void PauseEnemy(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

class PauseMenuTest : public testing_support::SavedGameFixture {
protected:
    // Several tests pause the static listener, which would otherwise stay paused for the tests
    // that follow.
    ~PauseMenuTest() override { engine::AudioListener::pause = false; }

    // The panel starts hidden with ten control images (alphas 0.1 to 1.0), as the game scene has it.
    void SetUp() override {
        Load([&](engine::Scene& s) {
            auto& monsterObject = s.CreateObject("Monster");
            monster = &monsterObject.AddComponent<StandInMonster>();
            pauseButton = &s.CreateObject("Pause Button");
            leftUI = &s.CreateObject("Left UI");
            rightUI = &s.CreateObject("Right UI");
            for (int i = 0; i < 10; ++i) {
                auto& image = s.CreateObject("Control", &rightUI->transform()).AddComponent<engine::Image>();
                // Three unequal colour channels and a different alpha for each image let the
                // slider test see that the channels become one grey and that the alpha stays.
                image.color = {0.3f, 0.6f, 0.9f, 0.1f * static_cast<float>(i + 1)};
                images.push_back(&image);
            }
            headBobber = &s.CreateObject("Camera").AddComponent<game::HeadBobber>();

            panel = &s.CreateObject("Pause Panel");
            // The panel is hidden before its component is added, so the component does not see its
            // first showing until Open().
            panel->SetActive(false);
            menu = &panel->AddComponent<PauseMenu>();
            // The handlers take no argument, so the listener drops the new value and the handler
            // must read the toggle itself. The lambda copies `menu`, which is why the component
            // has to be created before this helper is used.
            auto toggle = [&](const char* name, void (PauseMenu::*handler)()) {
                auto& t = s.CreateObject(name, &panel->transform()).AddComponent<engine::Toggle>();
                t.onValueChanged.AddListener([target = menu, handler](bool) { (target->*handler)(); });
                return &t;
            };
            menu->enemy = monster;
            menu->pauseButton = pauseButton;
            menu->opacitySlider =
                &s.CreateObject("Opacity", &panel->transform()).AddComponent<engine::Slider>();
            menu->opacitySlider->onValueChanged.AddListener(
                [target = menu](float) { target->ChangeOpacity(); });
            // The order matters: ChangeOpacity() treats entries by index, and this list keeps the
            // order of `images`.
            for (engine::Image* image : images) menu->opacityUI.emplace_back(image);
            menu->rightLeftToggle = toggle("Right Left", &PauseMenu::RightLeftToggle);
            menu->rightLeftOnUI =
                &s.CreateObject("Right Left Mark", &panel->transform()).AddComponent<engine::Image>();
            menu->LeftUI = leftUI;
            menu->rightUI = rightUI;
            menu->soundToggle = toggle("Sound", &PauseMenu::SoundToggle);
            menu->headBobToggle = toggle("Head Bob", &PauseMenu::HeadBobToggle);
            menu->headBobber = headBobber;
        });
    }

    // Follows the state of the game when the player pauses: the button is gone, the panel is
    // active and one frame has passed. That frame counts toward play time in the quit test.
    void Open() {
        pauseButton->SetActive(false);
        panel->SetActive(true);
        Frames(1);
    }

    // The scene owns these objects, and the pointers are valid only while the scene built by
    // SetUp() is loaded.
    StandInMonster* monster = nullptr;
    engine::GameObject* pauseButton = nullptr;
    engine::GameObject* leftUI = nullptr;
    engine::GameObject* rightUI = nullptr;
    engine::GameObject* panel = nullptr;
    std::vector<engine::Image*> images;
    game::HeadBobber* headBobber = nullptr;
    PauseMenu* menu = nullptr;
};

TEST_F(PauseMenuTest, TheSliderSetsAGreyLevelWithAFloorFromTheNinthImage) {
    Open();
    // A slider at 0.05 gives 0.05 to images 0 to 7 and 0.07 from image 8 on. At 0.5 the floor has
    // no effect, and at 0.07 the two rules meet.
    struct Case {
        float slider;
        float firstEight, rest;
    };
    // In an order in which each value is a change (the slider starts at 0).
    for (const Case& c : {Case{1.0f, 1.0f, 1.0f}, Case{0.5f, 0.5f, 0.5f}, Case{0.05f, 0.05f, 0.07f},
                          Case{0.0f, 0.0f, 0.07f}, Case{0.07f, 0.07f, 0.07f}}) {
        menu->opacitySlider->SetValue(c.slider);
        for (std::size_t i = 0; i < images.size(); ++i) {
            const engine::Color color = images[i]->color;
            // The index starts at zero, so i = 8 is the ninth image and the first one with the
            // floor.
            const float grey = i < 8 ? c.firstEight : c.rest;
            EXPECT_FLOAT_EQ(color.r, grey) << c.slider << " image " << i;
            EXPECT_FLOAT_EQ(color.g, grey) << c.slider << " image " << i;
            EXPECT_FLOAT_EQ(color.b, grey) << c.slider << " image " << i;
            EXPECT_FLOAT_EQ(color.a, 0.1f * static_cast<float>(i + 1)) << "alpha kept, image " << i;
        }
    }
}

TEST_F(PauseMenuTest, EightImagesOrFewerNeverMeetTheFloor) {
    // The counts go down, so resize() only cuts entries off the ten and never adds empty ones.
    // With 0 no colour is compared, and the call just has to cope with an empty list.
    for (std::size_t count : {8u, 3u, 0u}) {
        menu->opacityUI.resize(count);
        // The slider is set silently and the handler called by hand. Its value may already be 0,
        // in which case a normal set would be no change and would not run the handler.
        menu->opacitySlider->SetValueWithoutNotify(0.0f);
        menu->ChangeOpacity();
        for (std::size_t i = 0; i < count; ++i) EXPECT_FLOAT_EQ(images[i]->color.r, 0.0f) << count;
    }
}

TEST_F(PauseMenuTest, TheFirstShowingPutsTheSettingsInTheTogglesThroughTheirHandlers) {
    // Set before the panel opens, because the first showing is when the statics are copied into
    // the toggles.
    MainMenu::rightLeft = false;
    MainMenu::sound = false;
    Open();
    EXPECT_FALSE(menu->rightLeftToggle->isOn());
    EXPECT_FALSE(menu->soundToggle->isOn());
    EXPECT_TRUE(leftUI->activeSelf()) << "the handler ran: the left set is shown";
    EXPECT_FALSE(rightUI->activeSelf());
    // In contrast to the main menu, which fills its toggles silently, the pause panel lets the
    // sound handler run, so the listener is paused as soon as the panel shows.
    EXPECT_TRUE(engine::AudioListener::pause);
}

TEST_F(PauseMenuTest, HandednessSwitchesTheShownSetAndTheStatic) {
    Open();
    menu->rightLeftToggle->SetIsOn(false);
    EXPECT_FALSE(MainMenu::rightLeft);
    EXPECT_TRUE(leftUI->activeSelf());
    EXPECT_FALSE(rightUI->activeSelf());
    // The mark is hidden by disabling its image component, so it is checked with isEnabled() and
    // not with the object's active flag.
    EXPECT_FALSE(menu->rightLeftOnUI->isEnabled());
    menu->rightLeftToggle->SetIsOn(true);
    EXPECT_TRUE(MainMenu::rightLeft);
    EXPECT_FALSE(leftUI->activeSelf());
    EXPECT_TRUE(rightUI->activeSelf());
    EXPECT_TRUE(menu->rightLeftOnUI->isEnabled());
}

TEST_F(PauseMenuTest, SoundOffPausesAtOnceWithoutALogLine) {
    Open();
    // Removes whatever opening the panel may have logged, so the check below covers the toggle's
    // own change.
    engine::ClearDebugLogLines();
    menu->soundToggle->SetIsOn(false);
    EXPECT_FALSE(MainMenu::sound);
    EXPECT_TRUE(engine::AudioListener::pause);
    EXPECT_THAT(engine::DebugLogLines(), IsEmpty());
    menu->soundToggle->SetIsOn(true);
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(PauseMenuTest, HeadBobFollowsItsToggle) {
    Open();
    menu->headBobToggle->SetIsOn(false);
    // The component is switched off, not its object, which is the camera and has to stay active.
    EXPECT_FALSE(headBobber->isEnabled());
    menu->headBobToggle->SetIsOn(true);
    EXPECT_TRUE(headBobber->isEnabled());
}

TEST_F(PauseMenuTest, TheMonsterIsHeldWhileShownAndReleasedOnResume) {
    Open();
    EXPECT_THAT(monster->pauses, ElementsAre(true));
    menu->Resume();
    // The exact list also rules out a second hold or a second release.
    EXPECT_THAT(monster->pauses, ElementsAre(true, false));
    EXPECT_TRUE(pauseButton->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PauseMenuTest, AnInactiveMonsterIsNotHeldButIsReleasedIfActiveAtClosing) {
    // The monster's activity is looked at when the panel opens, and an inactive one gets no call
    // at all.
    monster->gameObject().SetActive(false);
    Open();
    EXPECT_THAT(monster->pauses, IsEmpty());
    // It is looked at again on closing, independently of the opening, so the monster receives a
    // release that no hold came before.
    monster->gameObject().SetActive(true);
    menu->Resume();
    EXPECT_THAT(monster->pauses, ElementsAre(false));
}

TEST_F(PauseMenuTest, QuitEndsTheRunWhichThenSavesThroughTheLossOfFocus) {
    scene().CreateObject("Game Timer").AddComponent<game::GameTimer>();
    Open();
    engine::HeadlessFrames frames(kDt, [&](engine::Engine&, int frame) {
        // Frames count from 0, so quitting in frame 59 makes that the 60th and last one. The 600
        // passed to Run() is only an upper bound that a quit ignored by the driver would reach.
        if (frame == 59) menu->Quit();
    });
    engine::FrameDriver driver(engine_, frames);
    EXPECT_EQ(driver.Run(600), 60) << "the frame that quit still runs, no later one";
    // The fallback of -1 is no possible play time, so reading it back means that the key is
    // absent.
    EXPECT_EQ(engine::Store::GetFloat("playTime", -1.0f), -1.0f) << "nothing saved by Quit itself";
    // This step brings the loss of focus, so the save has to come after Run() has returned and not
    // from the menu.
    driver.EndGame();
    ReopenStore();
    // Open() ran 1 frame and the driver 60, which makes 61 frames of a sixtieth of a second. The
    // timer therefore kept counting while the panel was shown.
    EXPECT_NEAR(engine::Store::GetFloat("playTime", -1.0f), 61.0f / 60.0f, 1e-4f)
        << "the loss of focus saved the play time";
    // The request is static and would end the next run of a driver if it were left set.
    engine::Application::ClearQuitRequest();
}

}  // namespace
