#pragma once
// Feeds the engine's input model from SDL events: the mouse as the primary pointer, fingers as touches
// (the first finger is also the primary pointer), keys by lower-case name, game-controller buttons as
// keys "gamepad a", "gamepad b", ..., and the desktop's share of the named axes: WASD and arrows, mouse
// look while the pointer is captured or the right button is held, and game-controller sticks.
//
// Taps (a press of the primary pointer the game sees) follow each device's habit:
//   - mouse, pointer captured: a left click taps at the screen's centre; Esc (or kCaptureKey) frees it;
//   - mouse, pointer free: a left click the interface does not take captures the pointer, and no more;
//   - finger: a press the interface does not take taps on release, where it was, unless the finger moved
//     (a drag looks or steers, it never taps);
//   - gamepad: button A taps at the screen's centre.
// Per frame:
//
//   input.BeginFrame();
//   while (SDL_PollEvent(&event)) input.Handle(event);
//   input.EndFrame();   // sets "Horizontal", "Vertical", "Mouse_X", "Mouse_Y" from the devices
//
// The on-screen controls add their share to the same axes afterwards.

#include <SDL.h>

#include <array>
#include <functional>
#include <string_view>

#include "engine/input/PressOwner.h"
#include "engine/math/Math.h"

namespace engine {

class SdlInput {
public:
    // Axis units per pixel of mouse motion, and per frame of a fully tilted right stick.
    float mouseLookScale = 0.1f;
    float stickLookScale = 1.5f;
    // Stick deflections below this fraction count as centred.
    float stickDeadZone = 0.2f;
    // A finger that moves further than this fraction of the screen's shorter side is dragging: no tap.
    float tapSlop = 0.02f;

    // Offers each press of the primary pointer (pixel) to the interface first and says who keeps it.
    // Empty: every press is the game's.
    std::function<PressOwner(Vec2)> routePress;

    SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    ~SdlInput();

    // Window coordinates (what mouse events carry) to pixels (what the input model reports).
    void SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    void BeginFrame();
    void Handle(const SDL_Event& event);
    void EndFrame();

    // The key that captures the pointer (hidden, held at the screen's centre, every motion turns the view)
    // and releases it again; Esc only releases it.
    static constexpr std::string_view kCaptureKey = "tab";
    static constexpr std::string_view kReleaseKey = "escape";

    // The device of the last input: the on-screen controls show only while it is a touch screen.
    enum class Device { MouseAndKeyboard, Touch, Gamepad };
    Device lastDevice() const { return lastDevice_; }

    // Ctrl+Q (Cmd+Q on a Mac keyboard) was pressed since BeginFrame: the player asks to quit.
    bool quitPressed() const { return quitPressed_; }

    // Captures the pointer (see Input::pointerCaptured) or frees it.
    void SetPointerCaptured(bool captured);
    // Whether clicks and the capture key may capture the pointer. Forbidding it frees the pointer; allowing
    // it again captures it.
    void SetCaptureAllowed(bool allowed);
    bool captureAllowed() const { return captureAllowed_; }
    // Whether a gamepad's A taps the centre of the screen (it does unless a panel takes it).
    void SetGamepadTaps(bool taps) { gamepadTaps_ = taps; }

private:
    Vec2 ToPixel(float windowX, float windowY) const;
    Vec2 FingerToPixel(float normalizedX, float normalizedY) const;
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void HandleLeftButton(Vec2 pixel);
    void HandleControllerButton(const SDL_ControllerButtonEvent& button);
    // Gives a primary-pointer press to whoever owns it.
    void PressPrimary(Vec2 pixel);
    void ReleasePrimary();
    Vec2 Centre() const;
    void OpenController(int deviceIndex);
    float StickAxis(SDL_GameControllerAxis axis) const;

    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    Vec2 mouseMotion_{0.0f};  // pixels moved this frame
    SDL_FingerID primaryFinger_ = 0;
    bool primaryFingerDown_ = false;
    bool primaryFingerTaps_ = false;  // the interface did not take it and it has not moved far
    Vec2 primaryFingerStart_{0.0f};
    bool primaryHeldByGame_ = false;  // the game saw the press, so it also sees the release
    Device lastDevice_ = Device::MouseAndKeyboard;
    bool captureAllowed_ = true;
    bool gamepadTaps_ = true;
    bool quitPressed_ = false;
    SDL_GameController* controller_ = nullptr;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> sticks_{};  // last value of each controller axis, -1 to 1
};

}  // namespace engine
