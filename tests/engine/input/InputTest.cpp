// Per-frame press semantics of the input model, fed as the headless runner and the devices feed it.

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Behaviour.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// The input state is static and shared by the whole process, so it is reset on both sides of a
// test; a held button or a filled table would otherwise carry over into the next one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PointerPressIsDownForOneFrameAndHeldUntilReleased) {
    Input::BeginFrame();
    Input::PressPointer({640.0f, 360.0f});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(640.0f, 360.0f, 0.0f));

    Input::BeginFrame();
    // The press is ignored as a press, but its position still counts: x goes from 640 to 641,
    // which the last check of this test reads.
    Input::PressPointer({641.0f, 360.0f});  // still held: no second press
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::BeginFrame();
    Input::ReleasePointer();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(641.0f, 360.0f, 0.0f)) << "the position stays where it was";
}

TEST_F(InputTest, ButtonsOutsideTheRangeReadAsUp) {
    Input::BeginFrame();
    // Button 7 has no state to set, yet the pointer still moves to the pressed position.
    Input::PressPointer({1.0f, 1.0f}, 7);
    for (int button : {-1, 3, 7}) {
        EXPECT_FALSE(Input::GetMouseButtonDown(button)) << button;
        EXPECT_FALSE(Input::GetMouseButton(button)) << button;
    }
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vec3(1.0f, 1.0f, 0.0f));
}

TEST_F(InputTest, KeysPressedThisFrameAreDownOnlyThisFrame) {
    Input::BeginFrame();
    Input::PressKey("3");
    Input::PressKey("escape");
    EXPECT_TRUE(Input::GetKeyDown("3"));
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKeyDown("4"));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown("3"));
    EXPECT_TRUE(Input::GetKey("3"));
    // A release takes effect at once, within the frame in which the key still read as held; no new
    // frame has to begin first.
    Input::ReleaseKey("3");
    EXPECT_TRUE(Input::GetKeyUp("3"));
    EXPECT_FALSE(Input::GetKey("3"));

    Input::BeginFrame();
    Input::PressKey("3");  // pressed again after a release
    EXPECT_TRUE(Input::GetKeyDown("3"));
}

TEST_F(InputTest, AxesKeepTheirValueAcrossFramesAndUnknownAxesReadZero) {
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    ASSERT_TRUE(Input::SetAxis("Vertical", 1.0f));
    ASSERT_TRUE(Input::SetAxis("Mouse_X", -0.25f));
    Input::BeginFrame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Mouse_X"), -0.25f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("vertical"), 0.0f) << "names are case sensitive";

    // Adds to the stored value instead of replacing it: -0.25 + 0.5 = 0.25.
    ASSERT_TRUE(Input::AddAxis("Mouse_X", 0.5f));
    EXPECT_EQ(Input::GetAxis("Mouse_X"), 0.25f);
}

TEST_F(InputTest, AxisAndKeyTablesRefuseWhatDoesNotFit) {
    EXPECT_FALSE(Input::SetAxis(std::string(Input::kMaxNameLength + 1, 'x'), 1.0f));
    EXPECT_FALSE(Input::SetAxis("", 1.0f));
    // Fills the table to its limit. The two names refused above must not have taken a slot, or the
    // last of these calls would fail.
    for (int i = 0; i < Input::kMaxAxes; ++i) ASSERT_TRUE(Input::SetAxis("axis" + std::to_string(i), 1.0f));
    EXPECT_FALSE(Input::SetAxis("one more", 1.0f));
    EXPECT_EQ(Input::GetAxis("one more"), 0.0f);
    EXPECT_TRUE(Input::SetAxis("axis0", 2.0f)) << "known axes can still be set";
    EXPECT_EQ(Input::GetAxis("axis0"), 2.0f);

    // The result of the press is not looked at here; that the name was refused shows in the key
    // not reading as down.
    Input::PressKey(std::string(Input::kMaxNameLength + 1, 'k'));
    EXPECT_FALSE(Input::GetKeyDown(std::string(Input::kMaxNameLength + 1, 'k')));
}

TEST_F(InputTest, TouchesBeginMoveEndAndAreDroppedTheFrameAfter) {
    Input::BeginFrame();
    ASSERT_TRUE(Input::SetTouch(4, {100.0f, 100.0f}));
    ASSERT_TRUE(Input::SetTouch(9, {500.0f, 200.0f}));
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The two moves give (10, -5) each, from (100, 100) to (110, 95) to (120, 90), so the frame's
    // delta is (20, -10).
    Input::SetTouch(4, {110.0f, 95.0f});
    Input::SetTouch(4, {120.0f, 90.0f});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(20.0f, -10.0f)) << "moves within a frame add up";
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(120.0f, 90.0f));

    // An ended touch stays in the list until the next frame begins, so that readers can see its
    // Ended phase. Its removal then shifts finger 9 from index 1 to index 0: an index does not
    // identify a finger across frames, `fingerId` does.
    Input::EndTouch(4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0.0f));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range reads a default touch";
}

TEST_F(InputTest, TouchSlotsAreLimited) {
    for (int finger = 0; finger < Input::kMaxTouches; ++finger)
        ASSERT_TRUE(Input::SetTouch(finger, {1.0f, 1.0f}));
    // A finger not yet in the full table is refused, and the touches already there stay.
    EXPECT_FALSE(Input::SetTouch(99, {1.0f, 1.0f}));
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
}

// A behaviour sees a press fed before a frame during that frame's Update, and not in the next.
class PressCounter : public engine::Behaviour {
public:
    int presses = 0;
    void Update() override { presses += Input::GetMouseButtonDown(0) ? 1 : 0; }
};

class InputFrameTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        Input::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(InputFrameTest, APressFedBeforeAFrameIsSeenInThatFrameOnly) {
    PressCounter* counter = nullptr;
    Load([&](engine::Scene& s) { counter = &s.CreateObject("Counter").AddComponent<PressCounter>(); });
    // The press comes in the third of six frames and is never released. The count goes 0, 0, 1 and
    // stays at 1, so a held button is not counted again.
    for (int frame = 0; frame < 6; ++frame) {
        // Beginning a frame clears the presses of the one before, so it has to come before the new
        // press is fed; the other way round, `Update` would miss the press.
        Input::BeginFrame();
        if (frame == 2) Input::PressPointer({10.0f, 10.0f});
        Frames(1);
    }
    EXPECT_EQ(counter->presses, 1);
}

}  // namespace
