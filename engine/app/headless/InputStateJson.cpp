/*
 * Converts an input model to JSON and back. InputStateJson writes buttons and keys as small bit
 * sets and leaves out idle keys and axes; ReadInputState starts from a default state and fills in
 * what the JSON names, so those left out simply take no slot. The two must agree on member names,
 * bit values and the order of a touch's numbers, or recordings stop reading back.
 */
#include "engine/app/headless/InputStateJson.h"

#include <algorithm>

namespace engine {
namespace {

// Bits of one number per button or key: held and down together make 1 + 2 = 3, and 7 has all three
// set.
constexpr int kHeld = 1;
constexpr int kDown = 2;
constexpr int kUp = 4;
constexpr int kLastPhase = static_cast<int>(TouchPhase::Canceled);

int Flags(const Input::ButtonState& button) {
    return (button.held ? kHeld : 0) | (button.down ? kDown : 0) | (button.up ? kUp : 0);
}

// Takes 0 to 7, every mix of the three bits; 5 gives held and up without down. A refused value
// leaves the button as it was.
bool ReadFlags(const Json& json, Input::ButtonState& button) {
    if (!json.is_number_integer() || json.get<long long>() < 0 || json.get<long long>() > 7) return false;
    const int flags = json.get<int>();
    button = {(flags & kHeld) != 0, (flags & kDown) != 0, (flags & kUp) != 0};
    return true;
}

// Counts on a zero byte after the text. The view points into the name, so callers copy it before
// the state goes away.
std::string_view NameOf(const Input::Name& name) {
    return std::string_view(name.data());
}

bool ReadName(const std::string& text, Input::Name& name) {
    if (text.empty() || text.size() > Input::kMaxNameLength) return false;
    // Clears the whole name first, so that no bytes of a longer one stay behind the new text.
    name = {};
    std::copy(text.begin(), text.end(), name.begin());
    return true;
}

bool ReadVec2(const Json& json, Vec2& out, std::string& problem) {
    float values[2];
    if (!ReadFloats(json, values, 2, "[x, y]", problem)) return false;
    out = Vec2(values[0], values[1]);
    return true;
}

}  // namespace

Json InputStateJson(const Input::State& state) {
    Json json = Json::object();
    json["pointer"] = {state.pointer.x, state.pointer.y};
    json["buttons"] = Json::array();
    for (const Input::ButtonState& button : state.buttons) json["buttons"].push_back(Flags(button));
    json["keys"] = Json::object();
    for (int i = 0; i < state.keyCount; ++i) {
        // A key whose three flags are all off is not written, so a state read back can hold fewer
        // keys than the one saved.
        if (const int flags = Flags(state.keys[i].state))
            json["keys"][std::string(NameOf(state.keys[i].name))] = flags;
    }
    json["axes"] = Json::object();
    for (int i = 0; i < state.axisCount; ++i) {
        if (state.axes[i].value != 0.0f)
            json["axes"][std::string(NameOf(state.axes[i].name))] = state.axes[i].value;
    }
    json["touches"] = Json::array();
    for (int i = 0; i < state.touchCount; ++i) {
        const Touch& touch = state.touches[i];
        json["touches"].push_back({touch.fingerId, touch.position.x, touch.position.y, touch.deltaPosition.x,
                                   touch.deltaPosition.y, static_cast<int>(touch.phase)});
    }
    json["captured"] = state.pointerCaptured;
    return json;
}

// On failure the state is left partly filled, possibly with a slot counted but not read, so it is
// complete only after a true result.
bool ReadInputState(const Json& json, Input::State& state, std::string& problem) {
    state = Input::State{};
    if (!json.is_object()) {
        problem = "expected {\"pointer\": [x, y], \"buttons\": [...], ...}";
        return false;
    }
    for (const auto& [member, value] : json.items()) {
        if (member == "pointer") {
            if (!ReadVec2(value, state.pointer, problem)) return false;
        } else if (member == "buttons") {
            if (!value.is_array() || value.size() != state.buttons.size()) {
                problem = "buttons: expected three numbers from 0 to 7";
                return false;
            }
            for (std::size_t i = 0; i < state.buttons.size(); ++i) {
                if (!ReadFlags(value[i], state.buttons[i])) {
                    problem = "buttons: expected three numbers from 0 to 7";
                    return false;
                }
            }
        } else if (member == "keys") {
            // Checked before any slot is taken: keyCount starts at 0 and rises by one per name, so
            // it cannot pass the end of the array.
            if (!value.is_object() || value.size() > state.keys.size()) {
                problem = "keys: expected at most 64 {\"name\": 0 to 7}";
                return false;
            }
            for (const auto& [name, flags] : value.items()) {
                Input::KeyState& key = state.keys[static_cast<std::size_t>(state.keyCount++)];
                if (!ReadName(name, key.name) || !ReadFlags(flags, key.state)) {
                    problem = "keys: bad key \"" + name + "\"";
                    return false;
                }
            }
        } else if (member == "axes") {
            if (!value.is_object() || value.size() > state.axes.size()) {
                problem = "axes: expected at most 16 {\"Name\": value}";
                return false;
            }
            for (const auto& [name, number] : value.items()) {
                Input::AxisState& axis = state.axes[static_cast<std::size_t>(state.axisCount++)];
                if (!ReadName(name, axis.name) || !ReadFloat(number, axis.value, problem)) {
                    problem = "axes: bad axis \"" + name + "\"";
                    return false;
                }
            }
        } else if (member == "touches") {
            if (!value.is_array() || value.size() > state.touches.size()) {
                problem = "touches: expected at most 10 [finger, x, y, dx, dy, phase]";
                return false;
            }
            for (const Json& entry : value) {
                float numbers[4];
                const bool shaped = entry.is_array() && entry.size() == 6 && entry[0].is_number_integer() &&
                                    entry[5].is_number_integer();
                // Indexed only once the entry is known to have six elements. The middle four go to
                // ReadFloats as an array of their own.
                const Json position = shaped ? Json{entry[1], entry[2], entry[3], entry[4]} : Json();
                // The shape is tested first because the number reads after it need integers. The
                // ranges are checked before narrowing to int and casting to TouchPhase.
                if (!shaped || !ReadFloats(position, numbers, 4, "[x, y, dx, dy]", problem) ||
                    entry[0].get<long long>() < INT32_MIN || entry[0].get<long long>() > INT32_MAX ||
                    entry[5].get<long long>() < 0 || entry[5].get<long long>() > kLastPhase) {
                    problem = "touches: expected [finger, x, y, dx, dy, phase 0 to 4]";
                    return false;
                }
                // [1, 10, 20, 0, 5, 1] becomes finger 1 at (10, 20), moved by (0, 5), in phase 1.
                state.touches[static_cast<std::size_t>(state.touchCount++)] =
                    Touch{entry[0].get<int>(), Vec2(numbers[0], numbers[1]), Vec2(numbers[2], numbers[3]),
                          static_cast<TouchPhase>(entry[5].get<int>())};
            }
        } else if (member == "captured") {
            if (!value.is_boolean()) {
                problem = "captured: expected true or false";
                return false;
            }
            state.pointerCaptured = value.get<bool>();
        } else {
            // A misspelt member is refused here; otherwise the member it was meant for would
            // silently keep its default.
            problem = "unknown member \"" + member + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace engine
