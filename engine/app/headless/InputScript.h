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
// Calls and sets happen once, before the first frame of their range. Presses (pointerDown, tap) reach
// the UI first, as in the window: one that an interactable control takes clicks it and reaches neither
// colliders nor the game's pointer.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Result.h"
#include "engine/content/OperationTarget.h"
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

    std::string displayName_;
    std::vector<Event> events_;
};

}  // namespace engine
