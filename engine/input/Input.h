#pragma once
// The one input model the game reads: the primary pointer (mouse or first finger), further touches, keys
// and named axes. Game code only reads; the headless runner's script and, on desktop, the device layer
// feed it once per frame before the frame runs:
//
//   Input::BeginFrame();              // forgets last frame's presses and releases, keeps what is held
//   Input::PressPointer({640, 360});  // a press (and hold) of the primary pointer at a pixel
//   Input::SetAxis("Vertical", 1.0f); // axes keep their value until set again
//   Input::PressKey("escape");
//
// Pixels have their origin at the bottom left. Storage is fixed in size: feeding and reading allocate
// nothing.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    bool operator==(const Touch&) const = default;
};

class Input {
public:
    static constexpr int kMouseButtons = 3;
    static constexpr int kMaxTouches = 10;
    static constexpr int kMaxKeys = 64;
    static constexpr int kMaxAxes = 16;
    static constexpr std::size_t kMaxNameLength = 23;

    // ---- Reading (game code) ----
    // Pressed in this frame, held, released in this frame. Button 0 is the primary pointer.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    // The primary pointer's position in pixels (origin bottom left), z 0.
    static Vec3 mousePosition();

    static int touchCount();
    // The touch at `index` in [0, touchCount()); a default touch outside that range.
    static Touch GetTouch(int index);

    // Key names are lower case: "w", "3", "escape", "space", "left", "return".
    static bool GetKeyDown(std::string_view key);
    static bool GetKey(std::string_view key);
    static bool GetKeyUp(std::string_view key);

    // The value of a named axis ("Horizontal", "Vertical", "Mouse_X", "Mouse_Y"); 0 for one never set.
    static float GetAxis(std::string_view name);

    // True while the pointer is captured: hidden and held at the screen's centre, so presses land where
    // the view looks (a crosshair shows there) and every motion turns the view.
    static bool pointerCaptured();

    // ---- Feeding (headless runner, device layer) ----
    // Starts a new frame: presses and releases of the last frame are forgotten, held states stay; touches
    // that ended are dropped and the others become stationary until moved.
    static void BeginFrame();
    static void SetPointer(Vec2 pixel);
    // Presses button `button` (held until released) at `pixel`.
    static void PressPointer(Vec2 pixel, int button = 0);
    static void ReleasePointer(int button = 0);
    static void PressKey(std::string_view key);
    static void ReleaseKey(std::string_view key);
    // Sets a named axis; false when the name is too long or the axis table is full (nothing changes).
    static bool SetAxis(std::string_view name, float value);
    // Adds to a named axis (several devices feeding the same axis); false as SetAxis.
    static bool AddAxis(std::string_view name, float value);
    // Touches by finger: a new finger begins, a known one moves; false when all slots are taken.
    static bool SetTouch(int fingerId, Vec2 position);
    static void EndTouch(int fingerId);
    static void SetPointerCaptured(bool captured);
    // Back to nothing pressed, no touches, every axis 0 and the pointer free (a new run, a test).
    static void Reset();

    // ---- Recording and replaying (the window's recorder, recorded input scripts) ----
    // The whole model as plain values. Keys and axes are interned by name the first time they are fed;
    // entries past the counts mean nothing.
    using Name = std::array<char, kMaxNameLength + 1>;
    struct ButtonState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool operator==(const ButtonState&) const = default;
    };
    struct KeyState {
        Name name{};
        ButtonState state;
        bool operator==(const KeyState&) const = default;
    };
    struct AxisState {
        Name name{};
        float value = 0.0f;
        bool operator==(const AxisState&) const = default;
    };
    struct State {
        std::array<ButtonState, kMouseButtons> buttons{};
        Vec2 pointer{0.0f};
        std::array<Touch, kMaxTouches> touches{};
        int touchCount = 0;
        std::array<KeyState, kMaxKeys> keys{};
        int keyCount = 0;
        std::array<AxisState, kMaxAxes> axes{};
        int axisCount = 0;
        bool pointerCaptured = false;

        // What Input::BeginFrame does, done to this state.
        void BeginFrame();
        bool operator==(const State&) const = default;
    };
    static const State& CurrentState();
    // Puts the whole model back to `state`: a replay sees exactly what the recorded frame saw.
    static void Restore(const State& state);
};

}  // namespace engine
