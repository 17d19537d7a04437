#pragma once
// Feeds the engine's input model from SDL events: the mouse as the primary pointer, fingers as touches
// (the first finger is also the primary pointer), keys by lower-case name, and the desktop's share of
// the named axes: WASD and arrows, mouse look while a button is held or the pointer is captured, and
// game-controller sticks. Per frame:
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
    // and releases it again.
    static constexpr std::string_view kCaptureKey = "tab";

    // True from the last controller input until the next mouse, touch or key press.
    bool gamepadInUse() const { return gamepadInUse_; }
    void SetPointerCaptured(bool captured);
    bool pointerCaptured() const { return pointerCaptured_; }

private:
    Vec2 ToPixel(float windowX, float windowY) const;
    Vec2 FingerToPixel(float normalizedX, float normalizedY) const;
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    // Gives a primary-pointer press to whoever owns it.
    void PressPrimary(Vec2 pixel);
    void OpenController(int deviceIndex);
    float StickAxis(SDL_GameControllerAxis axis) const;

    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    Vec2 mouseMotion_{0.0f};  // pixels moved this frame
    bool lookDragActive_ = false;
    SDL_FingerID primaryFinger_ = 0;
    bool primaryFingerDown_ = false;
    bool primaryHeldByGame_ = false;  // the game saw the press, so it also sees the release
    bool gamepadInUse_ = false;
    bool pointerCaptured_ = false;
    SDL_GameController* controller_ = nullptr;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> sticks_{};  // last value of each controller axis, -1 to 1
};

}  // namespace engine
