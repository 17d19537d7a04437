// SDL events, pushed through SDL's own queue, become the input model's pointer, touches, keys and axes.

#include "engine/input/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::SdlInput;
using engine::Vec2;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        input_.SetWindowSize(kWidth, kHeight, kWidth, kHeight);
    }
    void TearDown() override { Input::Reset(); }

    // One frame of input: the events go through SDL's queue and are read back as the window loop does.
    void Frame(std::initializer_list<SDL_Event> events) {
        input_.BeginFrame();
        for (SDL_Event event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        SDL_Event event;
        while (SDL_PollEvent(&event)) input_.Handle(event);
        input_.EndFrame();
    }

    static SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.button.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event MouseMotion(int x, int y, int dx, int dy) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        return event;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key) {
        SDL_Event event{};
        event.key.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event event{};
        event.caxis.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        return event;
    }

    SdlInput input_;
};

TEST_F(SdlInputTest, MousePressIsAPrimaryPointerPressAtThePixelFromTheBottomLeft) {
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 10)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(30, kHeight - 10));

    Frame({});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 10)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, FirstFingerIsThePrimaryPointerAndFurtherFingersAreTouchesOnly) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(80, 180));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);

    Frame({Finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f), Finger(SDL_FINGERMOTION, 8, 0.8f, 0.5f)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(80, 180));  // the second finger does not move the pointer

    Frame({Finger(SDL_FINGERUP, 7, 0.25f, 0.25f)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame({});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
}

TEST_F(SdlInputTest, PressTakenByTheInterfaceNeverReachesTheGame) {
    input_.routePress = [](Vec2 pixel) {
        return pixel.x < 100 ? engine::PressOwner::Interface : engine::PressOwner::Game;
    };
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50)});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 50)});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 50)});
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
        Frame({Stick(c.stick, 0)});
        EXPECT_EQ(Input::GetAxis(c.axis), 0.0f);
    }
    EXPECT_TRUE(input_.gamepadInUse());
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)});
    EXPECT_FALSE(input_.gamepadInUse());
}

TEST_F(SdlInputTest, MouseLooksOnlyWhileAButtonIsHeldOutsideTheControls) {
    input_.routePress = [](Vec2 pixel) {
        return pixel.x < 100 ? engine::PressOwner::GameWithoutLook : engine::PressOwner::Game;
    };
    Frame({MouseMotion(200, 100, 10, -4)});
    EXPECT_EQ(Input::GetAxis("Mouse_X"), 0.0f);

    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100), MouseMotion(210, 96, 10, -4)});
    EXPECT_NEAR(Input::GetAxis("Mouse_X"), 10 * input_.mouseLookScale, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse_Y"), 4 * input_.mouseLookScale, 1e-5f);  // moved up the screen
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 210, 96)});

    // A drag that starts on an on-screen control drives the control, not the view.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 100), MouseMotion(60, 100, 10, 0)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetAxis("Mouse_X"), 0.0f);
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 60, 100)});

    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 100), MouseMotion(45, 100, -5, 0)});
    EXPECT_NEAR(Input::GetAxis("Mouse_X"), -5 * input_.mouseLookScale, 1e-5f);
}

TEST_F(SdlInputTest, CapturedPointerLooksWithEveryMotionAndTapsAtTheCentre) {
    Frame({Key(SDL_KEYDOWN, SDLK_TAB), Key(SDL_KEYUP, SDLK_TAB)});
    ASSERT_TRUE(input_.pointerCaptured());
    Frame({MouseMotion(10, 10, 6, 0)});
    EXPECT_NEAR(Input::GetAxis("Mouse_X"), 6 * input_.mouseLookScale, 1e-5f);

    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10)});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(kWidth / 2, kHeight / 2));

    Frame({Key(SDL_KEYDOWN, SDLK_TAB)});
    EXPECT_FALSE(input_.pointerCaptured());
}

}  // namespace
