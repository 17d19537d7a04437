#pragma once
// A controller file: the states an animator moves between, each playing a clip of the model on its
// object, and the transitions between them on bool parameters.
//
//   {
//     "defaultState": "idle",
//     "states": [
//       {"name": "idle", "clip": "idle", "loop": true},
//       {"name": "kill", "clip": "kill pose", "loop": false}
//     ],
//     "transitions": [
//       {"from": "any", "to": "kill", "when": {"killing": true}, "fade": 0.2}
//     ]
//   }
//
// "from": "any" leaves any state (but never restarts the state it enters). A transition fires when every
// parameter in "when" has its value; "fade" is the cross-fade in seconds. The first state is the default
// when "defaultState" is left out.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::string clip;
    bool loop = true;
};

struct AnimatorCondition {
    int parameter;  // Animator::StringToHash of the name
    bool value;
};

struct AnimatorTransition {
    int from = -1;  // a state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float fade = 0.0f;
};

struct AnimatorController {
    static constexpr int kAnyState = -1;

    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // in file order: the first that fires wins
    int defaultState = 0;
};

// The controller in `file`, read once and shared; the problem names the file and what is wrong.
Result<std::shared_ptr<const AnimatorController>> LoadAnimatorController(const std::filesystem::path& file);

}  // namespace engine
