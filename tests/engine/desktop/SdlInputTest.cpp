// SDL events, pushed through SDL's own queue, become the input model's pointer, touches, keys and axes.

#include "engine/input/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::SdlInput;
using engine::Vec2;

// Halves and quarters of 320 by 240 are whole pixels, so positions such as the centre (160, 120)
// can be compared exactly.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Drives a real SdlInput with hand-built SDL events and reads the outcome mostly through the
// static Input class. Each test gets a new fixture, and so a new input_, but Input's state belongs
// to the whole process and has to be reset around every test.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Both pairs are the same size, so the tests can work out expected positions from 320 by
        // 240 alone.
        input_.SetWindowSize(kWidth, kHeight, kWidth, kHeight);
    }
    void TearDown() override { Input::Reset(); }

    // One frame of input: the events go through SDL's queue and are read back as the window loop does.
    void Frame(std::initializer_list<SDL_Event> events) {
        // Handle runs between BeginFrame and EndFrame, and the tests query Input only after
        // EndFrame. Presses and releases therefore stay readable until the next call to Frame, and
        // an empty Frame({}) is how a test lets them expire.
        input_.BeginFrame();
        // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and a
        // negative value on error. A failed ASSERT here leaves only this helper, not the test that
        // called it.
        for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        // The queue is drained completely, so no event carries over into the next frame.
        SDL_Event event;
        while (SDL_PollEvent(&event)) input_.Handle(event);
        input_.EndFrame();
    }

    // SDL_Event is a union whose members all begin with the type, so setting it through the button
    // member sets it for the whole event. The zeroed mouse id differs from SDL_TOUCH_MOUSEID, so
    // the event does not look like a mouse event made from a touch.
    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.button.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // The position and the relative movement are independent fields, so a caller can move the
    // pointer without any look movement. SDL's y grows downwards: a negative dy is a movement up
    // the screen.
    static SDL_Event MouseMotion(int x, int y, int dx, int dy) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        return event;
    }
    // Finger positions are fractions of the window from 0 to 1, with y measured from the top. All
    // fingers share one touch device and differ only by their finger id.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // Only the key code and modifiers are filled in. The repeat count stays 0, so a key-down is a
    // fresh press and not an auto-repeat.
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.key.type = type;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        return event;
    }
    static SDL_Event ControllerButton(Uint32 type, SDL_GameControllerButton button) {
        SDL_Event event{};
        event.cbutton.type = type;
        event.cbutton.button = static_cast<Uint8>(button);
        return event;
    }
    // SDL stick values run from -32768 to 32767, and pushing a stick forward gives a negative y.
    static SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event event{};
        event.caxis.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        return event;
    }

    SdlInput input_;
};

TEST_F(SdlInputTest, FreePointerClickCapturesThePointerWithoutATapThenClicksTapAtTheCentre) {
    // The click that captures the pointer is used up by doing so: neither its press nor its
    // release shows as mouse button 0, and the pointer position jumps from (30, 10) to the centre.
    Frame({MouseMotion(30, 10, 4, 0), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 10)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::pointerCaptured());
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(kWidth / 2, kHeight / 2));
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 10)});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 10)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(kWidth / 2, kHeight / 2));
    // No event arrives in this frame, yet the button still counts as held: that state lasts until
    // the release.
    Frame({});
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 10)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, FirstFingerTapsWhereItLiftsAndFurtherFingersAreTouchesOnly) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a finger taps when lifted, not when it lands";
    // 0.25 of 320 is 80. 0.25 of 240 is 60 pixels from the top, which becomes 240 - 60 = 180
    // because Input counts y from the bottom.
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(80, 180));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

    Frame({Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.5f)});
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(80, 180));  // the second finger does not move the pointer
    Frame({Finger(SDL_FINGERUP, 8, 0.8f, 0.5f)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // The tap is made whole in the frame of the lift, so button 0 goes down and up together and is
    // no longer held in the frame after.
    Frame({Finger(SDL_FINGERUP, 7, 0.25f, 0.25f)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(80, 180));
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// A finger that stays within the slop taps on release; one that moved further was a drag.
TEST_F(SdlInputTest, FingerDragNeverTaps) {
    struct Case {
        const char* name;
        float farthest;  // normalised x the finger passes through, from 0.5
        float liftedAt;  // normalised x the finger is lifted at
        bool taps;
    };
    // tapSlop is a fraction of the window's height, while the finger's x is a fraction of its
    // width. With a tapSlop of 0.04, for example, the slop would be 0.04 * 240 = 9.6 pixels, or
    // 9.6 / 320 = 0.03 in x.
    const float slop = input_.tapSlop * kHeight / kWidth;  // the slop as a fraction of the width
    // The distances are half and twice the slop, well clear of rounding at the limit. The last
    // case lifts exactly where it landed and still must not tap: the farthest travel decides, not
    // the distance at the lift.
    const Case cases[] = {{"still", 0.5f, 0.5f, true},
                          {"a tremble inside the slop", 0.5f + slop * 0.5f, 0.5f + slop * 0.5f, true},
                          {"a drag past the slop", 0.5f + slop * 2.0f, 0.5f + slop * 2.0f, false},
                          {"a drag that comes back", 0.5f + slop * 2.0f, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses finger 3, so the lift at the end of one case must forget its travel
        // before the next one lands.
        Frame({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
        Frame({Finger(SDL_FINGERMOTION, 3, c.farthest, 0.5f)});
        Frame({Finger(SDL_FINGERMOTION, 3, c.liftedAt, 0.5f)});
        Frame({Finger(SDL_FINGERUP, 3, c.liftedAt, 0.5f)});
        EXPECT_EQ(Input::GetMouseButtonDown(0), c.taps);
    }
}

TEST_F(SdlInputTest, PressTakenByTheInterfaceNeverReachesTheGame) {
    // The split is at x = 100 pixels: the mouse at 50 and the finger at 0.1 * 320 = 32 belong to
    // the interface, the finger at 0.9 * 320 = 288 to the game.
    input_.routePress = [](Vec2 pixel) {
        return pixel.x < 100 ? engine::PressOwner::Interface : engine::PressOwner::Game;
    };
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::pointerCaptured()) << "a click on the interface leaves the pointer free";
    // The release goes the same way as its press, so the game does not see a button come up that
    // never went down.
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50)});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Frame({Finger(SDL_FINGERDOWN, 4, 0.1f, 0.5f)});
    Frame({Finger(SDL_FINGERUP, 4, 0.1f, 0.5f)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Frame({Finger(SDL_FINGERDOWN, 5, 0.9f, 0.5f)});
    Frame({Finger(SDL_FINGERUP, 5, 0.9f, 0.5f)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(SdlInputTest, KeysDriveTheMovementAxes) {
    struct Case {
        SDL_Keycode key;
        const char* axis;
        float value;
    };
    const Case cases[] = {{SDLK_w, "Vertical", 1},    {SDLK_UP, "Vertical", 1},
                          {SDLK_s, "Vertical", -1},   {SDLK_DOWN, "Vertical", -1},
                          {SDLK_d, "Horizontal", 1},  {SDLK_RIGHT, "Horizontal", 1},
                          {SDLK_a, "Horizontal", -1}, {SDLK_LEFT, "Horizontal", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        // The axis has its full value in the very frame of the press and is back at 0 in the frame
        // of the release, with no smoothing, which is why the comparisons are exact.
        Frame({Key(SDL_KEYDOWN, c.key)});
        EXPECT_EQ(Input::GetAxis(c.axis), c.value);
        Frame({Key(SDL_KEYUP, c.key)});
        EXPECT_EQ(Input::GetAxis(c.axis), 0.0f);
    }
    Frame({Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    EXPECT_TRUE(Input::GetKeyDown("escape"));
}

TEST_F(SdlInputTest, GamepadSticksMapToTheSameAxes) {
    struct Case {
        const char* name;
        SDL_GameControllerAxis stick;
        Sint16 value;
        const char* axis;
        float expected;
    };
    // The vertical signs are flipped from SDL's, so forward and up are positive. 19660 is 0.6 of
    // the full range but gives 0.5, which fits a dead zone of 0.2 with the rest stretched over the
    // whole range: (0.6 - 0.2) / 0.8 = 0.5. 3000 is about 0.09 and falls inside it.
    const Case cases[] = {
        {"left stick right", SDL_CONTROLLER_AXIS_LEFTX, 32767, "Horizontal", 1.0f},
        {"left stick pushed forward", SDL_CONTROLLER_AXIS_LEFTY, -32768, "Vertical", 1.0f},
        {"left stick half back", SDL_CONTROLLER_AXIS_LEFTY, 19660, "Vertical", -0.5f},
        {"inside the dead zone", SDL_CONTROLLER_AXIS_LEFTX, 3000, "Horizontal", 0.0f},
        {"right stick right", SDL_CONTROLLER_AXIS_RIGHTX, 32767, "Mouse_X", input_.stickLookScale},
        {"right stick up", SDL_CONTROLLER_AXIS_RIGHTY, -32767, "Mouse_Y", input_.stickLookScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame({Stick(c.stick, c.value)});
        EXPECT_NEAR(Input::GetAxis(c.axis), c.expected, 1e-3f);
        // Centring the stick must give exactly 0, and it also keeps this deflection out of the
        // next case.
        Frame({Stick(c.stick, 0)});
        EXPECT_EQ(Input::GetAxis(c.axis), 0.0f);
    }
}

TEST_F(SdlInputTest, GamepadATapsAtTheCentreAndOtherButtonsAreNamedKeys) {
    // Puts the free pointer away from the centre first, so the check below shows that A taps at
    // the centre and not where the pointer was.
    Frame({MouseMotion(30, 10, 0, 0)});
    Frame({ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(kWidth / 2, kHeight / 2));
    Frame({ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Frame({ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_TRUE(Input::GetKeyDown("gamepad b"));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame({ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B)});
    EXPECT_TRUE(Input::GetKeyUp("gamepad b"));
}

// Over a panel a gamepad works, A is only a key: the panel presses its focused control.
TEST_F(SdlInputTest, GamepadAIsOnlyAKeyWhileItsTapsAreOff) {
    input_.SetGamepadTaps(false);
    Frame({ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_TRUE(Input::GetKeyDown("gamepad a"));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame({ControllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// The on-screen controls follow this: shown only while a touch screen was the last thing used.
TEST_F(SdlInputTest, LastDeviceIsTheOneUsedMostRecently) {
    using Device = SdlInput::Device;
    struct Case {
        const char* name;
        SDL_Event event;
        Device device;
    };
    // The order matters, as all cases run on the same input_ and most of them switch away from the
    // device before. Lifting a finger counts as using the touch screen, just as landing it does.
    const Case cases[] = {
        {"finger", Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f), Device::Touch},
        {"key", Key(SDL_KEYDOWN, SDLK_w), Device::MouseAndKeyboard},
        {"finger again", Finger(SDL_FINGERUP, 2, 0.5f, 0.5f), Device::Touch},
        {"mouse motion", MouseMotion(20, 20, 3, 0), Device::MouseAndKeyboard},
        {"stick", Stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), Device::Gamepad},
        {"stick in the dead zone", Stick(SDL_CONTROLLER_AXIS_LEFTX, 100), Device::Gamepad},
        {"mouse button", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), Device::MouseAndKeyboard},
        {"gamepad button", ControllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
         Device::Gamepad},
    };
    // Before any event the device is mouse and keyboard.
    EXPECT_EQ(input_.lastDevice(), Device::MouseAndKeyboard);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame({c.event});
        EXPECT_EQ(input_.lastDevice(), c.device);
    }
}

TEST_F(SdlInputTest, FreePointerLooksOnlyWhileTheRightButtonIsHeld) {
    Frame({MouseMotion(200, 100, 10, -4)});
    EXPECT_EQ(Input::GetAxis("Mouse_X"), 0.0f);

    // Events take effect in queue order within a frame: the press comes before the motion, so the
    // motion already turns the view. In the last frame the release comes first, and the motion
    // after it is ignored.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 200, 100), MouseMotion(210, 96, 10, -4)});
    EXPECT_NEAR(Input::GetAxis("Mouse_X"), 10 * input_.mouseLookScale, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse_Y"), 4 * input_.mouseLookScale, 1e-5f);  // moved up the screen
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 210, 96), MouseMotion(215, 96, 5, 0)});
    EXPECT_EQ(Input::GetAxis("Mouse_X"), 0.0f);
}

TEST_F(SdlInputTest, CapturedPointerLooksWithEveryMotionAndTapsAtTheCentre) {
    // Tab switches capture on its press alone; if the release switched too, this frame would end
    // with the pointer free again.
    Frame({Key(SDL_KEYDOWN, SDLK_TAB), Key(SDL_KEYUP, SDLK_TAB)});
    ASSERT_TRUE(Input::pointerCaptured());
    Frame({MouseMotion(10, 10, 6, 0)});
    EXPECT_NEAR(Input::GetAxis("Mouse_X"), 6 * input_.mouseLookScale, 1e-5f);

    // The pointer is already captured, so this first click taps at once instead of being spent on
    // the capture.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(kWidth / 2, kHeight / 2));
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10)});

    Frame({Key(SDL_KEYDOWN, SDLK_TAB)});
    EXPECT_FALSE(Input::pointerCaptured());
}

// Esc only ever frees the pointer (a second Esc leaves it free); a finger frees it too, as taps by
// finger land where the finger is.
TEST_F(SdlInputTest, EscAndFingersFreeTheCapturedPointer) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    const Case cases[] = {{"escape", Key(SDL_KEYDOWN, SDLK_ESCAPE)},
                          {"finger", Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input_.SetPointerCaptured(true);
        Frame({c.event});
        EXPECT_FALSE(Input::pointerCaptured());
        // Sending the same event again tells freeing from toggling, as a toggle would capture the
        // pointer once more.
        Frame({c.event});
        EXPECT_FALSE(Input::pointerCaptured());
        // Neither case sends a release, so the shared state is reset before the next one.
        Input::Reset();
    }
}

// Ctrl+Q on Linux and Windows keyboards, Cmd+Q on a Mac's.
TEST_F(SdlInputTest, CtrlOrCmdQAsksToQuitAndQAloneDoesNot) {
    struct Case {
        const char* name;
        Uint16 modifiers;
        bool quits;
    };
    const Case cases[] = {{"q", KMOD_NONE, false},
                          {"shift+q", KMOD_LSHIFT, false},
                          {"ctrl+q", KMOD_LCTRL, true},
                          {"right ctrl+q", KMOD_RCTRL, true},
                          {"cmd+q", KMOD_LGUI, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The modifiers travel in the key event itself; no Ctrl or Cmd key is pressed separately.
        // Q is also released within the frame, and the request to quit must outlast that until the
        // frame has been read.
        Frame({Key(SDL_KEYDOWN, SDLK_q, c.modifiers), Key(SDL_KEYUP, SDLK_q, c.modifiers)});
        EXPECT_EQ(input_.quitPressed(), c.quits);
        Frame({});
        EXPECT_FALSE(input_.quitPressed()) << "asked once, in the frame the keys were pressed";
    }
}

}  // namespace
