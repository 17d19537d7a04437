/*
 * Keeps the whole input model in one file-local State and offers static functions that feed and
 * read it. BeginFrame clears the one-frame flags, feeders such as PressKey, SetAxis and SetTouch
 * then write into fixed tables, and the getters read the same tables. Keys and axes are found by a
 * linear search over names and take a slot the first time they are fed; reading an unknown name
 * adds nothing. CurrentState and Restore hand the state out and put it back whole.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

using Name = Input::Name;
using Button = Input::ButtonState;
using InputState = Input::State;

InputState state;

bool Matches(const Name& stored, std::string_view name) {
    // Reads the stored name up to its first zero byte. One is always there: MakeName zero-fills 24
    // characters and Fits admits at most 23.
    return std::string_view(stored.data()) == name;
}

bool Fits(std::string_view name) {
    return !name.empty() && name.size() <= Input::kMaxNameLength;
}

Name MakeName(std::string_view name) {
    Name stored{};
    std::copy(name.begin(), name.end(), stored.begin());
    return stored;
}

template <class Entry, std::size_t N>
Entry* FindEntry(std::array<Entry, N>& entries, int count, std::string_view name) {
    for (int i = 0; i < count; ++i) {
        if (Matches(entries[i].name, name)) return &entries[i];
    }
    return nullptr;
}

template <class Entry, std::size_t N>
Entry* FindOrAddEntry(std::array<Entry, N>& entries, int& count, std::string_view name) {
    // The lookup comes first so that a known name still works when the table is full; only a new
    // name can fail, for its length or for want of a slot.
    if (Entry* found = FindEntry(entries, count, name)) return found;
    if (!Fits(name) || count == static_cast<int>(N)) return nullptr;
    Entry& added = entries[count++];
    // A slot past the count may hold leftovers from a restored state, so it is wiped before use.
    added = Entry{};
    added.name = MakeName(name);
    return &added;
}

const Button* FindButton(int button) {
    return button >= 0 && button < Input::kMouseButtons ? &state.buttons[button] : nullptr;
}

const Button* FindKey(std::string_view key) {
    const Input::KeyState* found = FindEntry(state.keys, state.keyCount, key);
    return found ? &found->state : nullptr;
}

void Press(Button& button) {
    // Only the change from free to held sets `down`, so a second press of a held button is not
    // reported as new.
    if (!button.held) button.down = true;
    button.held = true;
}

void Release(Button& button) {
    // Without a preceding press there is no `up`. Press and release in one frame leave `down` and
    // `up` set and `held` false, so a quick tap is still seen.
    if (button.held) button.up = true;
    button.held = false;
}

int FindTouch(int fingerId) {
    for (int i = 0; i < state.touchCount; ++i) {
        if (state.touches[i].fingerId == fingerId) return i;
    }
    return -1;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const Button* found = FindButton(button);
    return found && found->down;
}

bool Input::GetMouseButton(int button) {
    const Button* found = FindButton(button);
    return found && found->held;
}

bool Input::GetMouseButtonUp(int button) {
    const Button* found = FindButton(button);
    return found && found->up;
}

Vec3 Input::mousePosition() {
    return {state.pointer, 0.0f};
}

int Input::touchCount() {
    return state.touchCount;
}

Touch Input::GetTouch(int index) {
    return index >= 0 && index < state.touchCount ? state.touches[index] : Touch{};
}

bool Input::GetKeyDown(std::string_view key) {
    const Button* found = FindKey(key);
    return found && found->down;
}

bool Input::GetKey(std::string_view key) {
    const Button* found = FindKey(key);
    return found && found->held;
}

bool Input::GetKeyUp(std::string_view key) {
    const Button* found = FindKey(key);
    return found && found->up;
}

float Input::GetAxis(std::string_view name) {
    const Input::AxisState* found = FindEntry(state.axes, state.axisCount, name);
    return found ? found->value : 0.0f;
}

bool Input::pointerCaptured() {
    return state.pointerCaptured;
}

void Input::State::BeginFrame() {
    for (Button& button : buttons) button.down = button.up = false;
    for (int i = 0; i < keyCount; ++i) keys[i].state.down = keys[i].state.up = false;
    // Compacts the table in place: `kept` never runs ahead of `i`, so no unread touch is
    // overwritten. With touches A, B (ended), C, C moves to slot 1 and the count becomes 2.
    int kept = 0;
    for (int i = 0; i < touchCount; ++i) {
        Touch touch = touches[i];
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vec2(0.0f);
        touches[kept++] = touch;
    }
    touchCount = kept;
}

void Input::BeginFrame() {
    state.BeginFrame();
}

// The reference is to the live state, which later feeding changes; a recorder has to copy it to
// keep a frame.
const Input::State& Input::CurrentState() {
    return state;
}

void Input::Restore(const State& restored) {
    state = restored;
}

void Input::SetPointer(Vec2 pixel) {
    state.pointer = pixel;
}

void Input::PressPointer(Vec2 pixel, int button) {
    state.pointer = pixel;
    if (button >= 0 && button < kMouseButtons) Press(state.buttons[button]);
}

void Input::ReleasePointer(int button) {
    if (button >= 0 && button < kMouseButtons) Release(state.buttons[button]);
}

void Input::PressKey(std::string_view key) {
    if (Input::KeyState* found = FindOrAddEntry(state.keys, state.keyCount, key)) Press(found->state);
}

void Input::ReleaseKey(std::string_view key) {
    // Only looks the key up: releasing a key that was never pressed takes no slot.
    if (Input::KeyState* found = FindEntry(state.keys, state.keyCount, key)) Release(found->state);
}

bool Input::SetAxis(std::string_view name, float value) {
    Input::AxisState* found = FindOrAddEntry(state.axes, state.axisCount, name);
    if (found) found->value = value;
    return found != nullptr;
}

bool Input::AddAxis(std::string_view name, float value) {
    Input::AxisState* found = FindOrAddEntry(state.axes, state.axisCount, name);
    // A new axis starts at 0, so the first add gives `value` itself. SetAxis replaces the sum, so
    // shares are added after it.
    if (found) found->value += value;
    return found != nullptr;
}

bool Input::SetTouch(int fingerId, Vec2 position) {
    if (const int index = FindTouch(fingerId); index >= 0) {
        Touch& touch = state.touches[index];
        // Several moves in one frame add up: from x 100 to 104 to 110 gives a delta of 10, not 6.
        touch.deltaPosition += position - touch.position;
        touch.position = position;
        // A finger that lands and moves in the same frame stays Began, so the game does not miss
        // its start.
        if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
        return true;
    }
    if (state.touchCount == kMaxTouches) return false;
    state.touches[state.touchCount++] = Touch{fingerId, position, Vec2(0.0f), TouchPhase::Began};
    return true;
}

void Input::EndTouch(int fingerId) {
    // The touch keeps its slot until the next BeginFrame, so the game can read its Ended phase in
    // this frame.
    if (const int index = FindTouch(fingerId); index >= 0) state.touches[index].phase = TouchPhase::Ended;
}

void Input::SetPointerCaptured(bool captured) {
    state.pointerCaptured = captured;
}

void Input::Reset() {
    state = InputState{};
}

}  // namespace engine
