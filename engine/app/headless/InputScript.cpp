/*
 * Turns a JSON script into a list of events plus a table of recorded frames, and plays both back
 * frame by frame. Parse checks what it can without a scene, and the first bad event refuses the
 * whole script. CheckTarget looks for an event's object, component, field or operation; Validate
 * uses it to report on a scene up front, and Run uses it again just before acting. BeforeFrame
 * drives the play: it releases what ended, applies what is active, then replays recorded input.
 * That replay carries state between frames, so frames must be played once each and in order.
 */
#include "engine/app/headless/InputScript.h"

#include <limits>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/app/headless/FrameInputEnd.h"
#include "engine/app/headless/InputStateJson.h"
#include "engine/input/Input.h"
#include "engine/input/touch/PressRouter.h"
#include "engine/physics/Collider.h"
#include "engine/registry/JsonFile.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Accepts either one frame or an inclusive pair, not both: 7 gives first and last 7, [3, 5] gives
// 3 and 5, and [5, 3] is refused. Numbers must be whole, not negative and small enough for an int,
// because they are narrowed below.
bool ReadRange(const Json& event, int& first, int& last) {
    auto isFrame = [](const Json& value) {
        return value.is_number_integer() && value.get<long long>() >= 0 &&
               value.get<long long>() <= std::numeric_limits<int>::max();
    };
    if (const auto frame = event.find("frame"); frame != event.end() && isFrame(*frame)) {
        first = last = frame->get<int>();
        return !event.contains("frames");
    }
    const auto frames = event.find("frames");
    if (frames == event.end() || !frames->is_array() || frames->size() != 2 || !isFrame((*frames)[0]) ||
        !isFrame((*frames)[1])) {
        return false;
    }
    first = (*frames)[0].get<int>();
    last = (*frames)[1].get<int>();
    return first <= last;
}

// Matches the exact dynamic type, which typeid reads through the reference, so a component of a
// class derived from the wanted one does not count. Returns the first match in the object's
// component order, or null.
Component* FindComponentOfType(const GameObject& object, const TypeInfo& type) {
    for (const auto& component : object.components()) {
        const Component& each = *component;
        if (std::type_index(typeid(each)) == type.type) return component.get();
    }
    return nullptr;
}

// The pixel a tap on `object` presses: the centre of its screen rectangle for a UI element, else where its
// collider centre (its position when it has none) projects through the main camera; nullopt when there is
// no main camera to project through.
std::optional<Vec2> TapPixel(const GameObject& object) {
    if (const auto* rect = object.GetComponent<RectTransform>()) return rect->screenRect().center();
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Collider* collider = object.GetComponent<Collider>();
    const Vec3 centre = collider ? collider->bounds().center : object.transform().position();
    const Vec3 pixel = camera->WorldToScreenPoint(centre);
    return Vec2(pixel.x, pixel.y);
}

// A press of the primary pointer as the window hands it out: the game sees it unless the interface
// kept it.
void Press(Vec2 pixel) {
    if (RoutePress(pixel) != PressOwner::Interface) Input::PressPointer(pixel);
}

}  // namespace

Result<InputScript> InputScript::Read(const std::filesystem::path& file) {
    const Result<Json> script = ReadJsonFile(file, "input script");
    if (!script) return Problem{file.string() + ": " + script.problem()};
    return Parse(*script, file.string());
}

Result<InputScript> InputScript::Parse(const Json& script, const std::string& displayName) {
    InputScript parsed;
    parsed.displayName_ = displayName;
    const auto events = script.is_object() ? script.find("events") : script.end();
    if (!script.is_object() || events == script.end() || !events->is_array()) {
        return Problem{displayName + ": expected {\"events\": [...]}"};
    }
    if (const auto recorded = script.find("recorded"); recorded != script.end()) {
        const auto seed = recorded->is_object() ? recorded->find("seed") : recorded->end();
        const auto frames = recorded->is_object() ? recorded->find("frames") : recorded->end();
        // The limit of 100000000 keeps the frame count inside an int, so the narrowing below loses
        // nothing.
        if (seed == recorded->end() || !seed->is_number_unsigned() || frames == recorded->end() ||
            !frames->is_number_unsigned() || frames->get<std::uint64_t>() > 100'000'000) {
            return Problem{displayName + ": recorded: expected {\"seed\": S, \"frames\": N}"};
        }
        parsed.recordedSeed_ = seed->get<std::uint64_t>();
        parsed.recordedFrames_ = frames->get<int>();
    }
    if (const auto loop = script.find("loop"); loop != script.end()) {
        if (!loop->is_number_unsigned() || loop->get<std::uint64_t>() < 1 ||
            loop->get<std::uint64_t>() > 100'000'000) {
            return Problem{displayName + ": loop: expected a number of frames from 1 to 100000000"};
        }
        parsed.loop_ = loop->get<int>();
    }
    const ValueContext noScene(TypeRegistry::Global(), nullptr);
    int index = 0;
    for (const Json& json : *events) {
        Event event;
        // Counts every entry, recorded ones too, so the number in a message is the position in the
        // "events" array, from 0.
        event.index = index++;
        auto refuse = [&](const std::string& why) {
            return Problem{displayName + ": event " + std::to_string(event.index) + ": " + why};
        };
        if (!json.is_object() || !ReadRange(json, event.first, event.last)) {
            return refuse("expected \"frame\": F or \"frames\": [first, last]");
        }
        std::string why;
        // Recorded kinds are tried first, so an entry with both "dt" and "key" counts as "dt"
        // alone. A true result with a reason in why means the kind was known but its value was
        // bad.
        if (parsed.ParseRecorded(json, event.first, why)) {
            if (!why.empty()) return refuse(why);
            // ParseRecorded has already stored the entry under its first frame, but refusing drops
            // the whole parsed script with it.
            if (event.first != event.last) return refuse("a recorded event is at one \"frame\"");
            continue;
        }
        if (json.contains("pointerDown")) {
            event.kind = Kind::PointerDown;
            if (!ValueCodec<Vec2>::Read(json["pointerDown"], event.pixel, noScene, why)) {
                return refuse("pointerDown: " + why);
            }
        } else if (json.contains("tap")) {
            event.kind = Kind::Tap;
            if (!json["tap"].is_string()) return refuse("tap: expected an object path");
            event.objectPath = json["tap"].get<std::string>();
        } else if (json.contains("axes")) {
            event.kind = Kind::Axes;
            if (!json["axes"].is_object()) return refuse("axes: expected {\"Name\": value, ...}");
            for (const auto& [name, value] : json["axes"].items()) {
                float number = 0.0f;
                if (!ReadFloat(value, number, why)) return refuse("axes: " + name + ": " + why);
                if (name.empty() || name.size() > Input::kMaxNameLength)
                    return refuse("axes: bad axis name \"" + name + "\"");
                event.axes.emplace_back(name, number);
            }
        } else if (json.contains("key")) {
            event.kind = Kind::Key;
            if (!json["key"].is_string() || json["key"].get_ref<const std::string&>().empty() ||
                json["key"].get_ref<const std::string&>().size() > Input::kMaxNameLength) {
                return refuse("key: expected a key name");
            }
            event.key = json["key"].get<std::string>();
        } else if (json.contains("focus")) {
            event.kind = Kind::Focus;
            if (!json["focus"].is_boolean()) return refuse("focus: expected true or false");
            event.focus = json["focus"].get<bool>();
        } else if (json.contains("call")) {
            event.kind = Kind::Call;
            const Json& target = json["call"];
            Result<OperationTarget> call =
                OperationTarget::Parse(target.is_string() ? target.get_ref<const std::string&>() : "");
            if (!call) return refuse("call: " + call.problem());
            if (json.contains("value")) {
                if (!call->argument.is_null())
                    return refuse("call: an argument in parentheses and a \"value\"");
                call->argument = json["value"];
            }
            // Copied before the move below, which may leave the call's strings empty.
            event.objectPath = call->objectPath;
            event.call = std::move(*call);
        } else if (json.contains("set")) {
            event.kind = Kind::Set;
            const Json& target = json["set"];
            const std::string text = target.is_string() ? target.get<std::string>() : "";
            const std::size_t hash = text.find('#');
            // With a type, the member starts after the first dot past the hash; without one, after
            // the last dot, so object names may hold dots either way. "Door.2#Lamp.color" has its
            // hash at 6 and that dot at 11, giving "Door.2", "Lamp" and "color"; "Door.2.position"
            // splits at 6 into "Door.2" and "position".
            const std::size_t dot = hash == std::string::npos ? text.rfind('.') : text.find('.', hash);
            if (dot == std::string::npos || dot == 0) {
                return refuse("set: expected \"Object/Path#Type.field\" or \"Object/Path.position\"");
            }
            event.objectPath = text.substr(0, hash == std::string::npos ? dot : hash);
            if (hash != std::string::npos) event.typeName = text.substr(hash + 1, dot - hash - 1);
            event.member = text.substr(dot + 1);
            if (!json.contains("value")) return refuse("set: expected a \"value\"");
            event.value = json["value"];
            Vec3 position;
            bool active;
            // Run reads a position or active value straight out of the JSON, so its shape has to
            // be settled here. A component field's value is not checked until Run, which has the
            // scene at hand.
            if (event.typeName.empty() && event.member == "position" &&
                !ValueCodec<Vec3>::Read(event.value, position, noScene, why)) {
                return refuse("set: position: " + why);
            }
            if (event.typeName.empty() && event.member == "active" &&
                !ValueCodec<bool>::Read(event.value, active, noScene, why)) {
                return refuse("set: active: " + why);
            }
            // Run counts on this: without a type, it takes whatever is not "position" to be
            // "active".
            if (event.typeName.empty() && event.member != "position" && event.member != "active") {
                return refuse("set: an object has only \"position\" and \"active\"; \"" + event.member +
                              "\" is neither");
            }
        } else {
            return refuse(
                "expected one of pointerDown, tap, axes, key, focus, call, set, or a recorded dt, "
                "screen, route, touchControlsHidden, input");
        }
        parsed.events_.push_back(std::move(event));
    }
    return parsed;
}

// Entries for one frame are merged into a single RecordedFrame: each "route" is appended, while a
// second "dt", "screen", "touchControlsHidden" or "input" replaces the one before. At most one
// kind is taken from an entry, in the order tested here.
bool InputScript::ParseRecorded(const Json& json, int frame, std::string& why) {
    const ValueContext noScene(TypeRegistry::Global(), nullptr);
    if (json.contains("dt")) {
        float dt = 0.0f;
        // Written as a negated range so that a NaN is refused too. Zero must stay out because
        // FrameTime reads it as no recorded time.
        if (!ReadFloat(json["dt"], dt, why) || !(dt > 0.0f && dt <= 1.0f)) {
            why = "dt: expected seconds, 0 < dt <= 1";
            return true;
        }
        recorded_[frame].dt = dt;
    } else if (json.contains("screen")) {
        const Json& size = json["screen"];
        auto side = [](const Json& value) {
            return value.is_number_integer() && value.get<long long>() >= 1 &&
                   value.get<long long>() <= 16384;
        };
        if (!size.is_array() || size.size() != 2 || !side(size[0]) || !side(size[1])) {
            why = "screen: expected [width, height], each 1 to 16384";
            return true;
        }
        recorded_[frame].screen = std::pair(size[0].get<int>(), size[1].get<int>());
    } else if (json.contains("route")) {
        Vec2 pixel{0.0f};
        if (!ValueCodec<Vec2>::Read(json["route"], pixel, noScene, why)) {
            why = "route: " + why;
            return true;
        }
        recorded_[frame].routes.push_back(pixel);
    } else if (json.contains("touchControlsHidden")) {
        if (!json["touchControlsHidden"].is_boolean()) {
            why = "touchControlsHidden: expected true or false";
            return true;
        }
        recorded_[frame].touchControlsHidden = json["touchControlsHidden"].get<bool>();
    } else if (json.contains("input")) {
        Input::State state;
        if (!ReadInputState(json["input"], state, why)) {
            why = "input: " + why;
            return true;
        }
        recorded_[frame].input = json["input"];
    } else {
        return false;
    }
    // One well-formed recorded entry of any kind, even a lone "dt", makes BeforeFrame call
    // ReplayRecorded on every frame.
    replaysInput_ = true;
    return true;
}

float InputScript::FrameTime(int frame, float fixed) const {
    const auto found = recorded_.find(frame);
    // A frame can be in the table for its screen or routes alone; its dt is then 0 and the fixed
    // time is used.
    return found != recorded_.end() && found->second.dt > 0.0f ? found->second.dt : fixed;
}

// Advances the carried state although it is const, so a frame skipped or played twice would shift
// the ones after it. With input recorded at frame 3 and none at 4, frame 4 gets the state of frame
// 3 after one BeginFrame.
void InputScript::ReplayRecorded(int frame) const {
    const auto found = recorded_.find(frame);
    const RecordedFrame* at = found != recorded_.end() ? &found->second : nullptr;
    // In the window's order: the screen's size first, then the presses the interface is offered while
    // the events are read, then the model the devices left.
    if (at && at->screen) Screen::SetSize(at->screen->first, at->screen->second);
    if (at) {
        for (Vec2 pixel : at->routes) RoutePress(pixel);
    }
    if (at && at->touchControlsHidden) touchControlsHidden_ = *at->touchControlsHidden;
    std::string unused;
    // A recorded state replaces the carried one whole, since ReadInputState resets its target
    // first; otherwise BeginFrame advances the carried one.
    if (!at || at->input.is_null() || !ReadInputState(at->input, replayed_, unused)) replayed_.BeginFrame();
    Input::Restore(replayed_);
    EndFrameInput(touchControlsHidden_);
}

std::string InputScript::Describe(const Event& event) const {
    return displayName_ + ": event " + std::to_string(event.index) + ": ";
}

// Goes from the object to its component to the field, returning the first thing that is absent.
// Run relies on an empty result when it uses the component, field or operation without testing
// them again.
std::string InputScript::CheckTarget(const Event& event, const Scene& scene,
                                     const TypeRegistry& registry) const {
    if (event.kind != Kind::Tap && event.kind != Kind::Call && event.kind != Kind::Set) return "";
    const GameObject* object = scene.Find(event.objectPath, true);
    if (!object) return "no object \"" + event.objectPath + "\"";
    if (event.kind == Kind::Call) {
        const Result<BoundOperation> operation =
            BoundOperation::Resolve(event.call, ValueContext(registry, &scene));
        return operation ? "" : operation.problem();
    }
    if (event.typeName.empty()) return "";
    const TypeInfo* type = registry.Find(event.typeName);
    if (!type) return "unknown type \"" + event.typeName + "\"";
    if (!FindComponentOfType(*object, *type))
        return "object \"" + event.objectPath + "\" has no " + type->name;
    if (event.kind == Kind::Set) {
        const FieldInfo* field = type->FindField(event.member);
        // "enabled" is accepted on a behaviour without a registered field, as Run sets it through
        // SetEnabled. Any other member needs a field with a read function, because Run calls it.
        const bool enabledFlag = type->isBehaviour && event.member == "enabled";
        if (!enabledFlag && (!field || !field->read)) {
            return type->name + " has no settable field \"" + event.member + "\"";
        }
    }
    return "";
}

// Judges the scene as it is now, so a target that is created later in the run is reported too,
// though Run would find it when its frame comes.
std::vector<std::string> InputScript::Validate(const Scene& scene, const TypeRegistry& registry) const {
    std::vector<std::string> problems;
    for (const Event& event : events_) {
        if (std::string problem = CheckTarget(event, scene, registry); !problem.empty()) {
            problems.push_back(Describe(event) + problem);
        }
    }
    return problems;
}

// Makes two passes over the events, releases and then presses. A key over frames 2 to 4 is pressed
// on frame 2 and released on frame 5, when previous is 4.
void InputScript::BeforeFrame(int runFrame, Engine& engine, const TypeRegistry& registry) const {
    // A looping script plays its frames over and over; the frame before its first is its last.
    const int frame = loop_ > 0 ? runFrame % loop_ : runFrame;
    const bool first = runFrame == 0;
    // With a loop of 10, run frame 20 is frame 0 with previous 9, so input that lasted to the end
    // of one round is released at the start of the next. Run frame 0 has nothing before it, which
    // first covers.
    const int previous = loop_ > 0 && frame == 0 ? loop_ - 1 : frame - 1;
    // Releases first, so that a press starting on this frame wins over one that ended on the last.
    bool pointerHeld = false;
    for (const Event& event : events_) {
        const bool pointer = event.kind == Kind::PointerDown || event.kind == Kind::Tap;
        if (pointer && event.first <= frame && frame <= event.last) pointerHeld = true;
        // Ended on the frame before; said without `last + 1`, which overflows for the last frame there is.
        if (first || event.last != previous) continue;
        if (event.kind == Kind::Key) Input::ReleaseKey(event.key);
        for (const auto& [name, value] : event.axes) Input::SetAxis(name, 0.0f);
    }
    // The pointer is judged by whether any range covers this frame, so ranges 0 to 3 and 4 to 6
    // meet without a release between them. The button test skips the release when the press never
    // reached the game, as when the interface kept it.
    if (!pointerHeld && Input::GetMouseButton(0)) Input::ReleasePointer(0);

    for (const Event& event : events_) {
        if (frame < event.first || frame > event.last) continue;
        // Axes are set on each frame of the range, everything else only on its first. In a loop
        // that first frame comes round again, so calls and sets repeat once per round.
        for (const auto& [name, value] : event.axes) Input::SetAxis(name, value);
        if (event.first == frame) Run(event, engine, registry);
    }
    // Takes the run's own frame number, so recorded frames do not wrap with a loop.
    if (replaysInput_) ReplayRecorded(runFrame);
}

void InputScript::Run(const Event& event, Engine& engine, const TypeRegistry& registry) const {
    Scene* scene = engine.scene();
    // Without a scene the event is dropped, focus and key events included.
    if (!scene) return;
    if (std::string problem = CheckTarget(event, *scene, registry); !problem.empty()) {
        DebugLog(Describe(event) + problem);
        return;
    }
    GameObject* object = event.objectPath.empty() ? nullptr : scene->Find(event.objectPath, true);
    const TypeInfo* type = event.typeName.empty() ? nullptr : registry.Find(event.typeName);
    Component* component = object && type ? FindComponentOfType(*object, *type) : nullptr;
    const ValueContext context(registry, scene);
    std::string problem;
    switch (event.kind) {
        case Kind::PointerDown:
            Press(event.pixel);
            break;
        case Kind::Tap:
            if (const std::optional<Vec2> pixel = TapPixel(*object)) {
                Press(*pixel);
            } else {
                DebugLog(Describe(event) + "no main camera to tap through");
            }
            break;
        case Kind::Key:
            Input::PressKey(event.key);
            break;
        case Kind::Focus:
            engine.SetFocus(event.focus);
            break;
        case Kind::Call:
            // CheckTarget has just resolved this call against the same scene, so the result is
            // used without a test.
            BoundOperation::Resolve(event.call, context)->Call(OperationArgument{});
            break;
        case Kind::Set:
            if (!type && event.member == "position") {
                object->transform().SetPosition(Vec3(event.value[0].get<float>(), event.value[1].get<float>(),
                                                     event.value[2].get<float>()));
            } else if (!type) {
                object->SetActive(event.value.get<bool>());
            } else if (event.member == "enabled" && type->isBehaviour) {
                bool enabled = true;
                // Goes through SetEnabled instead of a field's read function; the cast below rests
                // on the isBehaviour test.
                if (ValueCodec<bool>::Read(event.value, enabled, context, problem)) {
                    static_cast<Behaviour*>(component)->SetEnabled(enabled);
                }
            } else {
                type->FindField(event.member)->read(*component, event.value, context, problem);
            }
            if (!problem.empty())
                DebugLog(Describe(event) + event.typeName + "." + event.member + ": " + problem);
            break;
        case Kind::Axes:
            break;
    }
}

}  // namespace engine
