/*
 * Translates SDL events into calls on the static Input model. Between BeginFrame and EndFrame,
 * Handle sends each event to the code for its device: buttons, keys and touches reach Input at
 * once, while mouse motion and stick positions are gathered in members and become axis values in
 * EndFrame. Presses of the primary pointer are offered to routePress first, and primaryHeldByGame_
 * remembers whether the matching release belongs to the game. Pointer capture changes the path of
 * a left click and the source of look motion, and is kept in step between Input and SDL's relative
 * mouse mode.
 */
#include "engine/input/sdl/SdlInput.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {
namespace {

// SDL reports axes from -32768 to 32767, so full negative tilt comes out slightly below -1;
// StickAxis limits it.
constexpr float kStickRange = 32767.0f;

// SDL's key name in lower case ("Left Shift" -> "left shift"), in a caller's buffer.
std::string_view KeyName(SDL_Keycode code, std::array<char, Input::kMaxNameLength + 1>& buffer) {
    const char* name = SDL_GetKeyName(code);
    std::size_t length = 0;
    // Cuts the name at the longest length Input can store, so a long key name is shortened the
    // same way for press and release instead of being refused.
    for (; name[length] != '\0' && length < Input::kMaxNameLength; ++length) {
        // std::tolower is undefined for negative values other than EOF, hence the cast for bytes
        // above 127.
        buffer[length] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[length])));
    }
    return {buffer.data(), length};
}

// Left, right and middle are buttons 0, 1 and 2 of the input model; others are not reported.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

float KeyAxis(std::string_view positiveKey, std::string_view positiveArrow, std::string_view negativeKey,
              std::string_view negativeArrow) {
    const bool positive = Input::GetKey(positiveKey) || Input::GetKey(positiveArrow);
    const bool negative = Input::GetKey(negativeKey) || Input::GetKey(negativeArrow);
    // Opposite keys cancel out: "d" with "a" gives 0. A letter and its arrow together still count
    // as 1.
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

SdlInput::SdlInput() {
    // Touches arrive as touches only; a mouse is never faked from a finger or the other way round.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Stops at the first device SDL knows as a game controller; OpenController leaves
    // `controller_` null for other joysticks, so the search goes on.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) OpenController(i);
}

SdlInput::~SdlInput() {
    // The controller has to be closed while its subsystem is still running.
    if (controller_) SDL_GameControllerClose(controller_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Sizes of 0 or less become 1, because ToPixel and the motion scaling divide by the window
    // size.
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : 1;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : 1;
}

Vec2 SdlInput::ToPixel(float windowX, float windowY) const {
    const float scaleX = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    const float scaleY = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    // SDL counts rows from the top; the input model from the bottom.
    return {windowX * scaleX, static_cast<float>(pixelHeight_) - windowY * scaleY};
}

Vec2 SdlInput::FingerToPixel(float normalizedX, float normalizedY) const {
    // SDL gives finger positions as fractions of the window, so the window size plays no part:
    // (0.25, 0.25) on 1600x1200 pixels is (400, 900).
    return {normalizedX * static_cast<float>(pixelWidth_),
            (1.0f - normalizedY) * static_cast<float>(pixelHeight_)};
}

void SdlInput::BeginFrame() {
    Input::BeginFrame();
    // Motion and the quit request belong to a single frame. Stick values are kept, since SDL
    // reports an axis only when it changes.
    mouseMotion_ = Vec2(0.0f);
    quitPressed_ = false;
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = ButtonIndex(event.button.button);
            if (button < 0) break;
            lastDevice_ = Device::MouseAndKeyboard;
            // A captured pointer stays at the centre, whatever the hidden cursor's position says.
            const Vec2 pixel = Input::pointerCaptured() ? Centre()
                                                        : ToPixel(static_cast<float>(event.button.x),
                                                                  static_cast<float>(event.button.y));
            if (button == 0) {
                HandleLeftButton(pixel);
            } else {
                Input::PressPointer(pixel, button);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = ButtonIndex(event.button.button);
            if (button > 0) Input::ReleasePointer(button);
            // The primary button goes through ReleasePrimary, so a click that the interface took
            // or that only captured the pointer sends no release to the game.
            if (button == 0) ReleasePrimary();
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            // Only real movement makes the mouse the last device.
            if (event.motion.xrel != 0 || event.motion.yrel != 0) lastDevice_ = Device::MouseAndKeyboard;
            // While captured, the pointer stays where SetPointerCaptured put it, and only the
            // relative motion below is used.
            if (!Input::pointerCaptured()) {
                Input::SetPointer(
                    ToPixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            const float scaleX = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
            const float scaleY = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
            // Summed over all motion events of the frame, in pixels. SDL's y grows downwards, so
            // it is negated to make upward motion positive.
            mouseMotion_ += Vec2(static_cast<float>(event.motion.xrel) * scaleX,
                                 -static_cast<float>(event.motion.yrel) * scaleY);
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) lastDevice_ = Device::MouseAndKeyboard;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, as OpenController expects; in the removal event it
            // is an instance id, which is why that case compares ids.
            if (!controller_) OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // No more axis events come from a removed controller, so a stick held at that
                // moment would otherwise keep steering.
                sticks_.fill(0.0f);
                if (lastDevice_ == Device::Gamepad) lastDevice_ = Device::MouseAndKeyboard;
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis < sticks_.size()) {
                const float value = static_cast<float>(event.caxis.value) / kStickRange;
                sticks_[event.caxis.axis] = value;
                // Small drift of a resting stick does not switch the last device to the gamepad.
                if (std::abs(value) > stickDeadZone) lastDevice_ = Device::Gamepad;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerButton(event.cbutton);
            break;
        default:
            break;
    }
}

void SdlInput::HandleLeftButton(Vec2 pixel) {
    if (Input::pointerCaptured()) {
        // The release that follows is paired through `primaryHeldByGame_`, which PressPrimary
        // sets.
        PressPrimary(pixel);
        return;
    }
    // A free pointer clicks the interface; a click anywhere else only captures the pointer again, so the
    // click that brings the view back never also uses what happens to be under the cursor.
    if (routePress && routePress(pixel) == PressOwner::Interface) {
        Input::SetPointer(pixel);
        return;
    }
    if (captureAllowed_) SetPointerCaptured(true);
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    // Key repeats are dropped; they would also toggle the capture key over and over while it is
    // held.
    if (key.repeat) return;
    std::array<char, Input::kMaxNameLength + 1> buffer{};
    const std::string_view name = KeyName(key.keysym.sym, buffer);
    if (name.empty()) return;
    if (key.type == SDL_KEYDOWN) {
        // The key is fed to the game even when it also captures, frees or quits below.
        Input::PressKey(name);
        lastDevice_ = Device::MouseAndKeyboard;
        if (name == kCaptureKey && captureAllowed_) SetPointerCaptured(!Input::pointerCaptured());
        if (name == kReleaseKey) SetPointerCaptured(false);
        if (key.keysym.sym == SDLK_q && (key.keysym.mod & (KMOD_CTRL | KMOD_GUI))) quitPressed_ = true;
    } else {
        Input::ReleaseKey(name);
    }
}

void SdlInput::HandleControllerButton(const SDL_ControllerButtonEvent& button) {
    const char* buttonName =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button.button));
    // SDL has no name for an unknown button, and without one there is no key to press.
    if (!buttonName) return;
    std::array<char, Input::kMaxNameLength + 1> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "gamepad %s", buttonName);
    const std::string_view name(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
    const bool taps = button.button == SDL_CONTROLLER_BUTTON_A;
    if (button.type == SDL_CONTROLLERBUTTONDOWN) {
        lastDevice_ = Device::Gamepad;
        Input::PressKey(name);
        // `gamepadTaps_` is checked on the press only. The release below always runs, so a tap
        // begun before taps were switched off still ends.
        if (taps && gamepadTaps_) PressPrimary(Centre());
    } else {
        Input::ReleaseKey(name);
        if (taps) ReleasePrimary();
    }
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& finger) {
    const Vec2 pixel = FingerToPixel(finger.x, finger.y);
    const int fingerId = static_cast<int>(finger.fingerId);
    // Worked out before the lift clears `primaryFingerDown_`. The flag is needed beside the id,
    // since the stored id outlives its finger.
    const bool primary = primaryFingerDown_ && finger.fingerId == primaryFinger_;
    lastDevice_ = Device::Touch;
    if (finger.type == SDL_FINGERUP) {
        Input::EndTouch(fingerId);
        if (!primary) return;
        primaryFingerDown_ = false;
        // The tap happens now that the finger is lifted: pressed and released within this frame.
        if (primaryFingerTaps_) {
            // The frame then shows button 0 both pressed and released but not held, so a finger
            // tap never looks like a held button.
            Input::PressPointer(pixel, 0);
            Input::ReleasePointer(0);
        }
        return;
    }
    Input::SetTouch(fingerId, pixel);
    // Only a finger that lands with no other touch in the table becomes primary. Later fingers
    // stay plain touches, even after the primary one is lifted.
    if (finger.type == SDL_FINGERDOWN && !primaryFingerDown_ && Input::touchCount() == 1) {
        // Fingers aim where they touch: a captured mouse pointer would put taps at the centre instead.
        if (Input::pointerCaptured()) SetPointerCaptured(false);
        primaryFinger_ = finger.fingerId;
        primaryFingerDown_ = true;
        primaryFingerStart_ = pixel;
        // The interface is asked when the finger lands, not when it lifts. If it takes the press,
        // the pointer still follows the finger but no tap comes on release.
        primaryFingerTaps_ = !routePress || routePress(pixel) != PressOwner::Interface;
        Input::SetPointer(pixel);
    } else if (primary) {
        Input::SetPointer(pixel);
        const float slop = tapSlop * static_cast<float>(std::min(pixelWidth_, pixelHeight_));
        // On 1280x720 pixels the default slop is 0.02 * 720 = 14.4 pixels. Once passed, the tap is
        // off for good, even if the finger returns to its start.
        if (glm::distance(pixel, primaryFingerStart_) > slop) primaryFingerTaps_ = false;
    }
}

// Used by captured left clicks and gamepad A. When the interface keeps the press, the game sees
// only the pointer's position.
void SdlInput::PressPrimary(Vec2 pixel) {
    const PressOwner owner = routePress ? routePress(pixel) : PressOwner::Game;
    primaryHeldByGame_ = owner != PressOwner::Interface;
    if (primaryHeldByGame_) {
        Input::PressPointer(pixel, 0);
    } else {
        Input::SetPointer(pixel);
    }
}

void SdlInput::ReleasePrimary() {
    if (primaryHeldByGame_) Input::ReleasePointer(0);
    // Cleared so that a second release, from the mouse or gamepad A, does nothing.
    primaryHeldByGame_ = false;
}

Vec2 SdlInput::Centre() const {
    return Vec2(static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)) * 0.5f;
}

void SdlInput::OpenController(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) controller_ = SDL_GameControllerOpen(deviceIndex);
}

float SdlInput::StickAxis(SDL_GameControllerAxis axis) const {
    const float value = sticks_[static_cast<std::size_t>(axis)];
    // With a dead zone of 0.2, a value of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and a value of 0.2
    // gives 0. Without the rescaling the axis would jump to 0.2 at the edge.
    if (std::abs(value) <= stickDeadZone) return 0.0f;
    // Rescaled so the axis starts from 0 at the dead zone's edge and reaches 1 at full tilt.
    const float magnitude = (std::abs(value) - stickDeadZone) / (1.0f - stickDeadZone);
    return std::copysign(std::min(magnitude, 1.0f), value);
}

void SdlInput::SetPointerCaptured(bool captured) {
    // Every capture change in this class goes through here, so that Input's flag and SDL's mouse
    // mode agree. Relative mode hides the cursor and keeps reporting motion when it would have hit
    // the window's edge.
    Input::SetPointerCaptured(captured);
    if (captured) Input::SetPointer(Centre());
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlInput::SetCaptureAllowed(bool allowed) {
    // Repeating the current setting does nothing, so calling this every frame does not recapture a
    // pointer the player has freed.
    if (allowed == captureAllowed_) return;
    captureAllowed_ = allowed;
    SetPointerCaptured(allowed);
}

// Runs after the frame's events, because it reads the held keys, the capture state and the motion
// they leave behind.
void SdlInput::EndFrame() {
    // Stick "up" is negative in SDL; "Vertical" and "Mouse_Y" are positive forward and up.
    const float horizontal = KeyAxis("d", "right", "a", "left") + StickAxis(SDL_CONTROLLER_AXIS_LEFTX);
    const float vertical = KeyAxis("w", "up", "s", "down") - StickAxis(SDL_CONTROLLER_AXIS_LEFTY);
    const bool mouseLooks = Input::pointerCaptured() || Input::GetMouseButton(1);
    const Vec2 look = mouseLooks ? mouseMotion_ * mouseLookScale : Vec2(0.0f);
    // Keys and stick add up, so "d" with a stick at full right gives 2 and is limited to 1. The
    // look axes below have no limit: 30 pixels of mouse motion at the default scale give 3.
    Input::SetAxis("Horizontal", std::clamp(horizontal, -1.0f, 1.0f));
    Input::SetAxis("Vertical", std::clamp(vertical, -1.0f, 1.0f));
    Input::SetAxis("Mouse_X", look.x + StickAxis(SDL_CONTROLLER_AXIS_RIGHTX) * stickLookScale);
    Input::SetAxis("Mouse_Y", look.y - StickAxis(SDL_CONTROLLER_AXIS_RIGHTY) * stickLookScale);
}

}  // namespace engine
