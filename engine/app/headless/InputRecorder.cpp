/*
 * Gathers each frame's input as JSON events and saves them as one script. Focus and Route queue
 * events while input is read, Read puts them in replay order with whatever changed, and Run moves
 * them into the finished list, adds the frame's time and steps the frame number. The calls for a
 * frame must come in that order, with Run last.
 */
#include "engine/app/headless/InputRecorder.h"

#include <fstream>

#include "engine/app/headless/InputStateJson.h"

namespace engine {

void InputRecorder::Focus(bool focused) {
    pending_.push_back({{"frame", frame_}, {"focus", focused}});
}

void InputRecorder::Route(Vec2 pixel) {
    pending_.push_back({{"frame", frame_}, {"route", {pixel.x, pixel.y}}});
}

void InputRecorder::Read(const Input::State& state, bool touchControlsHidden, int screenWidth,
                         int screenHeight) {
    Json read = Json::array();
    if (screen_ != std::pair(screenWidth, screenHeight)) {
        screen_ = {screenWidth, screenHeight};
        read.push_back({{"frame", frame_}, {"screen", {screenWidth, screenHeight}}});
    }
    // Events queued before Read are moved in behind the screen size, keeping their own order.
    for (Json& event : pending_) read.push_back(std::move(event));
    pending_ = Json::array();
    if (touchControlsHidden_ != touchControlsHidden) {
        touchControlsHidden_ = touchControlsHidden;
        read.push_back({{"frame", frame_}, {"touchControlsHidden", touchControlsHidden}});
    }
    // A replay starts each frame from the last state with Input::BeginFrame applied: only a frame whose
    // devices made something else of it needs its state written.
    Input::State carried = last_;
    carried.BeginFrame();
    if (!(state == carried)) read.push_back({{"frame", frame_}, {"input", InputStateJson(state)}});
    last_ = state;
    pending_ = std::move(read);
}

void InputRecorder::Run(float dt) {
    for (Json& event : pending_) events_.push_back(std::move(event));
    pending_ = Json::array();
    events_.push_back({{"frame", frame_}, {"dt", dt}});
    ++frame_;
}

Json InputRecorder::Script() const {
    return {{"recorded", {{"seed", seed_}, {"frames", frame_}}}, {"events", events_}};
}

Result<bool> InputRecorder::Write(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Script().dump(1) << "\n";
    // Closing flushes the buffer, so a write that fails late still shows in the test below.
    out.close();
    if (!out) return Problem{file.string() + ": cannot write the recorded input"};
    return true;
}

}  // namespace engine
