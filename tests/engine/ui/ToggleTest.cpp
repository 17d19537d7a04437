// A toggle raises its change event exactly when its state changes.

#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

// The listener records each state it is told, so a test can compare both the number and the order
// of the events with the changes it made. Changes come from code, silently or not, and from
// calling the press handler directly, with no hit test in between.
class ToggleTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Load([&](engine::Scene& s) { toggle = &s.CreateObject("Head Bob").AddComponent<engine::Toggle>(); });
        toggle->onValueChanged.AddListener([this](bool on) { heard.push_back(on); });
    }
    engine::Toggle* toggle = nullptr;
    std::vector<bool> heard;
};

TEST_F(ToggleTest, ChangesFromCodeRaiseTheEventOnlyOnARealChange) {
    // The expected events below depend on the toggle starting on, so setting it to true first is
    // no change.
    ASSERT_TRUE(toggle->isOn());
    toggle->SetIsOn(true);
    EXPECT_TRUE(heard.empty());
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, WithoutNotifyChangesSilentlyAndPressesFlip) {
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(heard.empty());
    // The first press reports true because the silent change had really turned the toggle off.
    toggle->OnPointerDown({0, 0});
    toggle->OnPointerDown({0, 0});
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// Adding a listener while the event is being raised must neither disturb the calls in progress nor
// count for them. The second event calls the one listener added during the first and adds another,
// which has heard nothing yet, so the count is 1 and not 2.
TEST_F(ToggleTest, ListenersAddedDuringTheEventHearTheNextOne) {
    int late = 0;
    toggle->onValueChanged.AddListener(
        [&](bool) { toggle->onValueChanged.AddListener([&](bool) { ++late; }); });
    toggle->SetIsOn(false);
    EXPECT_EQ(late, 0);
    toggle->SetIsOn(true);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(heard.size(), 2u);
}

// Kept apart from the fixture above, as it builds its own scene with a mark and needs no record of
// events.
class ToggleMarkTest : public testing_support::EngineFixture {};

TEST_F(ToggleMarkTest, TheMarkShowsTheStateFromTheFirstFrameOnWhicheverWayItChanges) {
    engine::Toggle* toggle = nullptr;
    engine::Image* mark = nullptr;
    Load([&](engine::Scene& s) {
        engine::GameObject& object = s.CreateObject("Sound");
        toggle = &object.AddComponent<engine::Toggle>();
        mark = &s.CreateObject("Mark").AddComponent<engine::Image>();
        toggle->graphic = mark;
        toggle->SetIsOnWithoutNotify(false);  // as a scene file that starts it off
    });
    // One frame lets the toggle bring the mark into line with its starting state. The later
    // changes are checked with no frame in between, so they have to update the mark at once.
    Frames(1);
    EXPECT_FALSE(mark->isEnabled()) << "a toggle that starts off shows no mark";
    toggle->OnPointerDown({0, 0});
    EXPECT_TRUE(mark->isEnabled());
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark->isEnabled()) << "a silent change shows too";
    toggle->SetIsOn(true);
    EXPECT_TRUE(mark->isEnabled());
}

}  // namespace
