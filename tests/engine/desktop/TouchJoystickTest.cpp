// Fingers dragged on the on-screen joystick and look pad, from SDL touch events to the named axes.

#include "engine/input/touch/TouchJoystick.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/input/touch/TouchLookPad.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Input;
using engine::Vec2;

constexpr int kWidth = 800;
constexpr int kHeight = 400;

// The scene holds a joystick and a look pad, and each test drives them frame by frame through
// Touch, then reads the named axes. Positions are pixels from the bottom-left corner. The areas
// lie apart: Move covers 50 to 250 on both axes, Look covers x 550 to 750 and y 50 to 250.
class TouchJoystickTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        input_.SetWindowSize(kWidth, kHeight, kWidth, kHeight);
        Input::Reset();
        Load([this](engine::Scene& scene) {
            joystick_ = &AddArea<engine::TouchJoystick>(scene, "Move", {150, 150});
            lookPad_ = &AddArea<engine::TouchLookPad>(scene, "Look", {650, 150});
        });
    }
    void TearDown() override {
        // The hidden flag and the input state are static, so they outlive the fixture. Without
        // putting them back, a test that hides the controls would leave them hidden for the next
        // one.
        engine::TouchControl::SetHidden(false);
        Input::Reset();
        EngineFixture::TearDown();
    }

    // A 200 x 200 area pinned to the bottom-left corner with its pivot (its centre) at `pivot`.
    template <class T>
    static T& AddArea(engine::Scene& scene, const char* name, Vec2 pivot) {
        auto& object = scene.CreateObject(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Both anchors sit on one corner, so sizeDelta is the area's full size and the anchored
        // position counts from that corner.
        rect.anchorMin = rect.anchorMax = Vec2(0, 0);
        rect.sizeDelta = {200, 200};
        rect.SetAnchoredPosition(pivot);
        return object.AddComponent<T>();
    }

    // One frame of device input, as the window loop reads it: SDL events, then the controls.
    void Touch(Uint32 type, SDL_FingerID finger, Vec2 pixel) {
        // The order matters: the event has to arrive between BeginFrame and EndFrame, and FeedAll
        // runs last, so the axes a test reads after Touch already include this event.
        input_.BeginFrame();
        SDL_Event event{};
        // All members of the SDL_Event union begin with the type, so setting it through tfinger
        // also sets event.type.
        event.tfinger.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = pixel.x / width_;
        // SDL gives touches as fractions of the window with y downward, while the tests count y
        // upward. Pixel (150, 150) of 800 x 400 becomes (0.1875, 0.625); a point above the window,
        // such as y 550, becomes -0.375.
        event.tfinger.y = 1.0f - pixel.y / height_;
        input_.Handle(event);
        input_.EndFrame();
        engine::TouchControl::FeedAll();
    }

    void SetScreen(int width, int height) {
        // Touch divides by these, so they must change together with the screen and the input's
        // window size, or a finger would land at a different pixel from the one asked for.
        width_ = static_cast<float>(width);
        height_ = static_cast<float>(height);
        engine::Screen::SetSize(width, height);
        input_.SetWindowSize(width, height, width, height);
    }

    float width_ = kWidth;
    float height_ = kHeight;
    engine::SdlInput input_;
    engine::TouchJoystick* joystick_ = nullptr;
    engine::TouchLookPad* lookPad_ = nullptr;
};

TEST_F(TouchJoystickTest, FingerOffsetFromThePivotGivesTheMovementAxes) {
    struct Step {
        Uint32 type;
        Vec2 pixel;
        float horizontal;
        float vertical;
    };
    // One continuous drag by one finger, so each step builds on the one before. The range is 100
    // pixels: 75 below the pivot gives -0.75, and (450, 550) is 300, 400 away, a length of 500,
    // which is cut to 0.6, 0.8.
    const Step drag[] = {
        {SDL_FINGERDOWN, {150, 150}, 0.0f, 0.0f},    // on the pivot: centred
        {SDL_FINGERMOTION, {200, 150}, 0.5f, 0.0f},  // half the range to the right
        {SDL_FINGERMOTION, {150, 75}, 0.0f, -0.75f},
        {SDL_FINGERMOTION, {150, 390}, 0.0f, 1.0f},  // beyond the range, outside the area: still held, full
        {SDL_FINGERMOTION, {450, 550}, 0.6f, 0.8f},  // limited to length 1 along the finger's direction
        {SDL_FINGERUP, {450, 550}, 0.0f, 0.0f},
    };
    for (const Step& step : drag) {
        SCOPED_TRACE(testing::Message() << "finger at " << step.pixel.x << ", " << step.pixel.y);
        Touch(step.type, 3, step.pixel);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), step.horizontal, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), step.vertical, 1e-4f);
    }
}

TEST_F(TouchJoystickTest, KnobFollowsTheDeflectionWithinTheRangeAndRecentres) {
    auto& knobObject = scene().CreateObject("Knob", &joystick_->transform());
    auto& knob = knobObject.AddComponent<engine::RectTransform>();
    joystick_->knob = &knob;
    Touch(SDL_FINGERDOWN, 3, {150, 150});
    // 30, -40 is 50 long, inside the range of 100, so the knob moves by the finger's full offset.
    Touch(SDL_FINGERMOTION, 3, {180, 110});
    EXPECT_NEAR(knob.anchoredPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(knob.anchoredPosition().y, -40.0f, 1e-3f);
    Touch(SDL_FINGERMOTION, 3, {450, 550});  // 300, 400 away: held at the range's edge
    EXPECT_NEAR(knob.anchoredPosition().x, 60.0f, 1e-3f);
    EXPECT_NEAR(knob.anchoredPosition().y, 80.0f, 1e-3f);
    Touch(SDL_FINGERUP, 3, {450, 550});
    EXPECT_EQ(knob.anchoredPosition(), Vec2(0, 0));
}

TEST_F(TouchJoystickTest, RangeScalesWithTheInterfaceSoEveryScreenDeflectsAlike) {
    // An interface laid out for 1280 x 720 (Expand): half size at 640 x 360, 1.5 times at 2400 x 1080.
    auto& canvas = scene().CreateObject("Canvas");
    auto& root = canvas.AddComponent<engine::RectTransform>();
    root.anchorMin = Vec2(0, 0);
    root.anchorMax = Vec2(1, 1);
    root.sizeDelta = Vec2(0, 0);
    canvas.AddComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
    // The fixture's own areas are switched off because they overlap the scaled one: at half size
    // its pivot falls on (150, 150), the centre of Move.
    joystick_->gameObject().SetActive(false);
    lookPad_->gameObject().SetActive(false);
    engine::TouchJoystick& scaled = AddArea<engine::TouchJoystick>(scene(), "Scaled Move", {300, 300});
    scaled.transform().SetParent(&canvas.transform(), false);
    auto& knob = scene().CreateObject("Knob", &scaled.transform()).AddComponent<engine::RectTransform>();
    scaled.knob = &knob;

    struct Screen {
        int width;
        int height;
        float pixelsPerUnit;
    };
    // The smaller of the two ratios sets the scale: 2400 / 1280 is 1.875 but 1080 / 720 is 1.5, so
    // 1.5 holds.
    for (const Screen screen : {Screen{640, 360, 0.5f}, Screen{2400, 1080, 1.5f}, Screen{1280, 720, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << screen.width << " x " << screen.height);
        SetScreen(screen.width, screen.height);
        const Vec2 pivot = Vec2(300, 300) * screen.pixelsPerUnit;
        Touch(SDL_FINGERDOWN, 5, pivot);
        Touch(SDL_FINGERMOTION, 5, pivot + Vec2(60, -20) * screen.pixelsPerUnit);  // 60, -20 units
        EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), -0.2f, 1e-4f);
        // The knob's position is in interface units: at 1.5 the finger moves 90 pixels to the
        // right and the knob still reads 60.
        EXPECT_NEAR(knob.anchoredPosition().x, 60.0f, 1e-3f);
        Touch(SDL_FINGERMOTION, 5, pivot + Vec2(0, 300) * screen.pixelsPerUnit);  // beyond the range
        EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-4f);
        // Lifting the finger lets the next screen size start with a new press.
        Touch(SDL_FINGERUP, 5, pivot);
    }
}

TEST_F(TouchJoystickTest, FingerOutsideEveryAreaMovesNothing) {
    // x 400 lies in the gap between the areas, and y 300 is above both.
    Touch(SDL_FINGERDOWN, 3, {400, 300});
    Touch(SDL_FINGERMOTION, 3, {450, 300});
    EXPECT_FALSE(joystick_->holdsFinger());
    EXPECT_FALSE(lookPad_->holdsFinger());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Mouse_X"), 0.0f);
}

TEST_F(TouchJoystickTest, LookPadTurnsByTheFingersMotionAndEachAreaKeepsItsFinger) {
    Touch(SDL_FINGERDOWN, 4, {650, 150});
    EXPECT_EQ(Input::GetAxis("Mouse_X"), 0.0f);
    Touch(SDL_FINGERMOTION, 4, {670, 140});
    // The pad reports the motion since the last frame, not the distance from its pivot, here 20
    // right and 10 down. That is why the press gives 0 and a repeated position gives 0 again.
    EXPECT_NEAR(Input::GetAxis("Mouse_X"), 20 * lookPad_->sensitivity, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Mouse_Y"), -10 * lookPad_->sensitivity, 1e-4f);
    // Held still: no further turn.
    Touch(SDL_FINGERMOTION, 4, {670, 140});
    EXPECT_EQ(Input::GetAxis("Mouse_X"), 0.0f);

    // The look finger sliding over the joystick stays the look pad's.
    Touch(SDL_FINGERMOTION, 4, {150, 150});
    EXPECT_TRUE(lookPad_->holdsFinger());
    EXPECT_FALSE(joystick_->holdsFinger());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchJoystickTest, HiddenControlsDropTheirFingerAndAddNothing) {
    Touch(SDL_FINGERDOWN, 3, {150, 150});
    Touch(SDL_FINGERMOTION, 3, {250, 150});
    ASSERT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);

    engine::TouchControl::SetHidden(true);
    // The finger stays down at the same pixel, so only the hiding can explain the lost hold and
    // the zero axis.
    Touch(SDL_FINGERMOTION, 3, {250, 150});
    EXPECT_FALSE(joystick_->holdsFinger());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchJoystickTest, MouseDragWorksTheJoystickWithoutTouches) {
    // The same frame order as in Touch, but the pointer is set directly with no SDL event. The
    // press gets a frame of its own on the pivot; the drag then ends 50 above it, half the range.
    input_.BeginFrame();
    Input::PressPointer({150, 150});
    input_.EndFrame();
    engine::TouchControl::FeedAll();
    input_.BeginFrame();
    Input::SetPointer({150, 200});
    input_.EndFrame();
    engine::TouchControl::FeedAll();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f);
}

}  // namespace
