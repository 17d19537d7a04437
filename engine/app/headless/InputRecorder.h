#pragma once
// Writes what the player did in the window as an input script that `nightwake run SCENE --input FILE`
// replays to the same end state. Recording the input model itself (what the devices made of the SDL
// events, before the on-screen controls add to it) rather than the events keeps the replay exact
// whatever the device layer does, and each frame's measured frame time is recorded too, since the window
// loop's time is not fixed. Per frame, in this order: "screen" when the size changed, "focus" changes,
// "route" for each press offered to the interface, "touchControlsHidden" when it changed, "input" when the
// model is other than the last one after Input::BeginFrame, and "dt". The script also holds the seed of
// the random source and the number of frames played. Recording allocates as it goes: it is for test and
// bug-report runs, not for the game's own steady state.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Result.h"
#include "engine/input/Input.h"
#include "engine/registry/ValueCodec.h"

namespace engine {

class InputRecorder {
public:
    explicit InputRecorder(std::uint64_t seed) : seed_(seed) {}

    // While the frame's input is read: a change of the application's focus, and a press of the primary
    // pointer offered to the interface.
    void Focus(bool focused);
    void Route(Vec2 pixel);
    // Once it is read: the model as the devices left it, the on-screen controls' visibility, the screen.
    void Read(const Input::State& state, bool touchControlsHidden, int screenWidth, int screenHeight);
    // The frame runs for `dt` seconds: what was read for it becomes its events.
    void Run(float dt);

    int frames() const { return frame_; }
    Json Script() const;
    // Writes the script; the problem names the file.
    Result<bool> Write(const std::filesystem::path& file) const;

private:
    std::uint64_t seed_;
    int frame_ = 0;
    Json events_ = Json::array();
    Json pending_ = Json::array();  // the events of the frame being read
    Input::State last_{};
    std::optional<bool> touchControlsHidden_;
    std::pair<int, int> screen_{0, 0};
};

}  // namespace engine
