#pragma once
// The input model's whole state (Input::State) as the JSON of a recorded input script:
//   {"pointer": [x, y], "buttons": [b0, b1, b2], "keys": {"w": b, ...}, "axes": {"Mouse_X": v, ...},
//    "touches": [[finger, x, y, dx, dy, phase], ...], "captured": true}
// where a button's b adds 1 for held, 2 for pressed in this frame and 4 for released in it; keys with
// b 0 and axes at 0 are left out, and phase counts TouchPhase from Began (0) to Canceled (4).

#include <string>

#include "engine/input/Input.h"
#include "engine/registry/ValueCodec.h"

namespace engine {

Json InputStateJson(const Input::State& state);
// False, with `problem` saying what is wrong, when `json` is not such a state.
bool ReadInputState(const Json& json, Input::State& state, std::string& problem);

}  // namespace engine
