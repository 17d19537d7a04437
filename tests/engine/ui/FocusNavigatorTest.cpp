// A gamepad works a panel through its FocusNavigator: the d-pad moves the focus through the controls
// that can be used, round at the ends; A presses the focused one and left/right step a slider; the focus
// goes when the panel does.

#include "engine/input/touch/FocusNavigator.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Selectable;

// Key presses go through whole frames to the navigator on the panel, which moves one static focus
// among the controls below it and acts on the focused one. The first press of a test is spent on
// showing the focus, so a test that wants to act has to press once beforehand. The controls are
// made from the top of the panel down, so hierarchy order and screen order agree.
class FocusNavigatorTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) {
            panel_ = &Element(scene, "Panel", {0, 0}, {400, 400}).gameObject();
            panel_->AddComponent<engine::FocusNavigator>();
            sound_ = &Element(scene, "Sound", {10, 300}, {200, 40}, panel_)
                          .gameObject()
                          .AddComponent<engine::Toggle>();
            locked_ = &Element(scene, "Locked", {10, 250}, {200, 40}, panel_)
                           .gameObject()
                           .AddComponent<engine::Toggle>();
            // This control is visible but not interactable, and the next one is interactable but
            // hidden: two separate reasons for the focus to pass a control by.
            locked_->interactable = false;
            auto& hidden = Element(scene, "Hidden", {10, 200}, {200, 40}, panel_).gameObject();
            hidden.AddComponent<engine::Button>();
            hidden.SetActive(false);
            volume_ = &Element(scene, "Volume", {10, 150}, {200, 20}, panel_)
                           .gameObject()
                           .AddComponent<engine::Slider>();
            resume_ = &Element(scene, "Resume", {10, 50}, {200, 40}, panel_)
                           .gameObject()
                           .AddComponent<engine::Button>();
            resume_->onClick.AddListener([this] { ++resumes_; });
        });
    }

    engine::GameObject* panel_ = nullptr;
    engine::Toggle* sound_ = nullptr;
    engine::Toggle* locked_ = nullptr;
    engine::Slider* volume_ = nullptr;
    engine::Button* resume_ = nullptr;
    int resumes_ = 0;
};

// A key is held for three frames by PressKey, so moving by one control per call also shows that a
// held key does not repeat within that time.
TEST_F(FocusNavigatorTest, TheDpadMovesThroughTheUsableControlsRoundTheEnds) {
    EXPECT_TRUE(engine::FocusNavigator::shown());
    EXPECT_EQ(Selectable::focused(), nullptr) << "no focus before the gamepad is used";
    PressKey("gamepad a");
    EXPECT_EQ(Selectable::focused(), sound_) << "the first press shows the focus and does nothing else";
    // The toggle starts on; had the first press also gone to it, it would be off now.
    EXPECT_TRUE(sound_->isOn());
    // Down skips the control that cannot be used and the hidden one.
    const Selectable* down[] = {volume_, resume_, sound_};
    for (const Selectable* expected : down) {
        PressKey("gamepad dpdown");
        EXPECT_EQ(Selectable::focused(), expected);
    }
    // Up from the first control wraps to the last, the reverse of the last step down.
    PressKey("gamepad dpup");
    EXPECT_EQ(Selectable::focused(), resume_);
}

TEST_F(FocusNavigatorTest, APressesTheFocusedControlAndLeftAndRightStepASlider) {
    // Spent on showing the focus, which lands on the sound toggle and not on the control after it.
    PressKey("gamepad dpdown");
    PressKey("gamepad a");
    EXPECT_FALSE(sound_->isOn()) << "A flips the focused toggle";
    PressKey("gamepad dpdown");
    PressKey("gamepad dpright");
    PressKey("gamepad dpright");
    // The slider starts at 0 and a step is 0.1 here, so two steps right give 0.2. The tolerance
    // allows for the rounding of repeated sums.
    EXPECT_NEAR(volume_->value(), 0.2f, 1e-5f);
    PressKey("gamepad dpleft");
    EXPECT_NEAR(volume_->value(), 0.1f, 1e-5f);
    PressKey("gamepad a");
    EXPECT_EQ(resumes_, 0) << "A on a slider presses nothing";
    // The resume button is one step below the slider, so its single click also shows that left and
    // right moved the value and not the focus.
    PressKey("gamepad dpdown");
    PressKey("gamepad a");
    EXPECT_EQ(resumes_, 1);
}

TEST_F(FocusNavigatorTest, TheFocusGoesWithItsPanel) {
    PressKey("gamepad dpdown");
    // Stops the test if there is no focus, since the null check below would then pass without
    // showing anything.
    ASSERT_EQ(Selectable::focused(), sound_);
    panel_->SetActive(false);
    // No frame has run since the panel was hidden, so the focus has to be dropped by the hiding
    // itself and not by a later update.
    EXPECT_EQ(Selectable::focused(), nullptr);
    EXPECT_FALSE(engine::FocusNavigator::shown());
    PressKey("gamepad a");
    EXPECT_TRUE(sound_->isOn()) << "a hidden panel takes no presses";
}

}  // namespace
