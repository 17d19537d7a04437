#pragma once
// Scripted input for headless runs: {"events": [event, ...]}, each event at "frame": F or over
// "frames": [F1, F2] (inclusive; frames count from 0, the first frame of the run) and one of
//   {"pointerDown": [x, y]}           the primary pointer pressed at a pixel (origin bottom left) and held
//                                     over the range, released after it
//   {"tap": "Object/Path"}             the same at the centre of a UI element's screen rectangle, or
//                                     at the pixel where the object's collider centre (its position
//                                     when it has none) projects through the main camera
//   {"axes": {"Vertical": 1}}         named axes held at these values over the range, 0 after it
//   {"key": "3"}                      a key pressed at the first frame, held over the range
//   {"focus": false}                  the application loses (or gains) focus before the frame
//   {"call": "Object/Path#Type.Operation"}          an operation called as a UI button would, with
//                                                   "value": v for one that takes an argument; also
//                                                   "Object/Path.SetActive" and the other forms of
//                                                   OperationTarget.h
//   {"set": "Object/Path#Type.field", "value": v}   a field set as a scene file would set it
//   {"set": "Object/Path.position", "value": [x, y, z]} / {"set": "Object/Path.active", "value": b}
// With "loop": P beside "events", the script plays frames 0 to P - 1 over and over (a soak's random
// input goes on for as long as the run). Calls and sets happen once, before the first frame of their range.
// Presses (pointerDown, tap) reach the UI first, as in the window: one that an interactable control takes
// clicks it and reaches neither colliders nor the game's pointer.
//
// A recording of the window (`nightwake play --record`, InputRecorder.h) holds {"recorded": {"seed": S,
// "frames": N}} beside its events and these kinds, each at one "frame":
//   {"dt": s}                         the frame runs for s seconds (0 < s <= 1) instead of the fixed time
//   {"screen": [w, h]}                the screen is w x h pixels from this frame on
//   {"route": [x, y]}                 a press offered to the interface at a pixel, as the window does
//   {"touchControlsHidden": b}        the on-screen controls hide (or show) from this frame on
//   {"input": {...}}                  the whole input model for the frame (InputStateJson.h)
// A script with any of them replays the input model: each frame starts from the last recorded state
// with Input::BeginFrame applied, takes the frame's "input" when it has one, and ends as the window's
// input does (EndFrameInput).

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "engine/content/OperationTarget.h"
#include "engine/input/Input.h"
#include "engine/registry/ValueCodec.h"

namespace engine {

class Engine;
class Scene;
class TypeRegistry;

class InputScript {
public:
    // Reads a script file; the problem ("script.json: event 2: ...") says where it is malformed.
    static Result<InputScript> Read(const std::filesystem::path& file);
    static Result<InputScript> Parse(const Json& script, const std::string& displayName);

    // One line per event that names an object, component, field or operation `scene` does not have.
    std::vector<std::string> Validate(const Scene& scene, const TypeRegistry& registry) const;

    // Feeds frame `frame`'s input and runs its calls and sets; call before the frame runs. A target that
    // has gone (destroyed, or another scene loaded) logs one line and the event does nothing.
    void BeforeFrame(int frame, Engine& engine, const TypeRegistry& registry) const;

    // The duration of frame `frame`: the recorded one, else `fixed`.
    float FrameTime(int frame, float fixed) const;
    // What a recording says of its run: the random source's seed and the number of frames played.
    std::optional<std::uint64_t> recordedSeed() const { return recordedSeed_; }
    std::optional<int> recordedFrames() const { return recordedFrames_; }

private:
    enum class Kind { PointerDown, Tap, Axes, Key, Focus, Call, Set };
    struct Event {
        int index = 0;  // position in the file, for messages
        int first = 0;
        int last = 0;
        Kind kind = Kind::PointerDown;
        Vec2 pixel{0.0f};
        std::string objectPath;  // tap, call, set
        std::string typeName;    // set of a component field
        std::string member;      // field, "position" or "active"
        OperationTarget call;
        std::vector<std::pair<std::string, float>> axes;
        std::string key;
        bool focus = true;
        Json value;
    };

    std::string Describe(const Event& event) const;
    // The problem with the event's target in `scene`, or "" when it is there.
    std::string CheckTarget(const Event& event, const Scene& scene, const TypeRegistry& registry) const;
    void Run(const Event& event, Engine& engine, const TypeRegistry& registry) const;

    // What a recording holds for one frame.
    struct RecordedFrame {
        float dt = 0.0f;  // 0: the fixed frame time
        std::optional<std::pair<int, int>> screen;
        std::vector<Vec2> routes;
        std::optional<bool> touchControlsHidden;
        Json input;  // null when the frame keeps the carried state
    };
    // Reads a recorded kind of event into recorded_; false when `json` is none. `why` is set when it is
    // one but malformed.
    bool ParseRecorded(const Json& json, int frame, std::string& why);
    void ReplayRecorded(int frame) const;

    std::string displayName_;
    std::vector<Event> events_;
    std::map<int, RecordedFrame> recorded_;
    std::optional<std::uint64_t> recordedSeed_;
    std::optional<int> recordedFrames_;
    bool replaysInput_ = false;
    int loop_ = 0;  // 0: no loop
    // The replay's carried state, advanced frame by frame.
    mutable Input::State replayed_{};
    mutable bool touchControlsHidden_ = true;
};

}  // namespace engine
