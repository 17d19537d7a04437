/*
 * Reads animator controllers from JSON and refuses a file at its first problem, so a loaded
 * controller has only valid state indexes. States are read before transitions and the default
 * state, because those two turn names into positions in the finished state list. The readers
 * return an empty text on success, and LoadAnimatorController puts the file's path before any
 * problem. Controllers that pass are cached for the whole process and shared as const.
 */
#include "engine/animation/AnimatorController.h"

#include <map>

#include "engine/animation/Animator.h"
#include "engine/registry/JsonFile.h"

namespace engine {
namespace {

// Turns a misspelt optional key into an error: "lop" instead of "loop" would otherwise be ignored
// without notice.
bool OnlyKeys(const Json& object, std::initializer_list<const char*> keys, const std::string& where,
              std::string& problem) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* allowed : keys) known = known || key == allowed;
        if (!known) {
            problem = where + ": unknown key \"" + key + "\"";
            return false;
        }
    }
    return true;
}

int StateIndex(const AnimatorController& controller, const std::string& name) {
    for (std::size_t i = 0; i < controller.states.size(); ++i) {
        if (controller.states[i].name == name) return static_cast<int>(i);
    }
    // ReadTransitions checks for -2 after it may have stored kAnyState, so the two values must
    // stay different.
    return -2;
}

std::string ReadStates(const Json& file, AnimatorController& out) {
    const auto states = file.find("states");
    if (states == file.end() || !states->is_array() || states->empty()) return "\"states\" must list at least one state";
    for (std::size_t i = 0; i < states->size(); ++i) {
        const Json& state = (*states)[i];
        const std::string where = "state " + std::to_string(i);
        if (!state.is_object()) return where + ": expected {\"name\": ..., \"clip\": ...}";
        std::string problem;
        if (!OnlyKeys(state, {"name", "clip", "loop"}, where, problem)) return problem;
        AnimatorState read;
        // The key must be tested before [] is used, since a const JSON object may not be indexed
        // with a missing key.
        if (!state.contains("name") || !state["name"].is_string() || state["name"].get_ref<const std::string&>().empty())
            return where + ": \"name\" must be a non-empty text";
        read.name = state["name"].get<std::string>();
        // ReadTransitions takes "any" as the wildcard before it looks up names, so no "from" could
        // ever mean such a state.
        if (read.name == "any") return where + ": \"any\" is reserved for transitions from any state";
        // `out` holds only the earlier states, so of two equal names the later one is reported.
        if (StateIndex(out, read.name) >= 0) return where + ": another state is also named \"" + read.name + "\"";
        // Whether the model has this clip is found out only in Animator::Bind, which logs a
        // missing one and carries on.
        if (!state.contains("clip") || !state["clip"].is_string()) return where + ": \"clip\" must name a clip of the model";
        read.clip = state["clip"].get<std::string>();
        if (state.contains("loop")) {
            if (!state["loop"].is_boolean()) return where + ": \"loop\" must be true or false";
            read.loop = state["loop"].get<bool>();
        }
        out.states.push_back(std::move(read));
    }
    return "";
}

std::string ReadTransitions(const Json& file, AnimatorController& out) {
    const auto transitions = file.find("transitions");
    // Transitions are optional; without them the controller stays in its default state.
    if (transitions == file.end()) return "";
    if (!transitions->is_array()) return "\"transitions\" must be a list";
    for (std::size_t i = 0; i < transitions->size(); ++i) {
        const Json& transition = (*transitions)[i];
        const std::string where = "transition " + std::to_string(i);
        if (!transition.is_object()) return where + ": expected {\"from\": ..., \"to\": ..., \"when\": ...}";
        std::string problem;
        if (!OnlyKeys(transition, {"from", "to", "when", "fade"}, where, problem)) return problem;
        AnimatorTransition read;
        // A missing key becomes null here, so one type check covers both missing and wrong values.
        const Json from = transition.value("from", Json());
        if (!from.is_string()) return where + ": \"from\" must name a state or be \"any\"";
        read.from = from == "any" ? AnimatorController::kAnyState : StateIndex(out, from.get<std::string>());
        if (read.from == -2) return where + ": \"from\" names no state \"" + from.get<std::string>() + "\"";
        const Json to = transition.value("to", Json());
        read.to = to.is_string() ? StateIndex(out, to.get<std::string>()) : -2;
        // This refuses "any" as a target too, since no state can have that name.
        if (read.to < 0) return where + ": \"to\" must name a state";
        const Json when = transition.value("when", Json());
        // An empty list of conditions would count as fulfilled on every step.
        if (!when.is_object() || when.empty()) return where + ": \"when\" must give at least one parameter and its value";
        for (const auto& [parameter, value] : when.items()) {
            if (!value.is_boolean()) return where + ": \"when\" values must be true or false";
            // Hashing gives the same id that SetBool uses for this name, and records the name for
            // dumps.
            read.conditions.push_back({Animator::StringToHash(parameter), value.get<bool>()});
        }
        if (transition.contains("fade")) {
            const Json& fade = transition["fade"];
            if (!fade.is_number() || fade.get<double>() < 0.0) return where + ": \"fade\" must be a number of seconds, 0 or more";
            read.fade = fade.get<float>();
        }
        // File order is kept because Animator::Step takes the first transition that matches.
        out.transitions.push_back(std::move(read));
    }
    return "";
}

std::string ReadController(const Json& file, AnimatorController& out) {
    if (!file.is_object()) return "expected {\"states\": [...], \"transitions\": [...]}";
    std::string problem;
    if (!OnlyKeys(file, {"defaultState", "states", "transitions"}, "controller", problem)) return problem;
    if (problem = ReadStates(file, out); !problem.empty()) return problem;
    if (problem = ReadTransitions(file, out); !problem.empty()) return problem;
    if (file.contains("defaultState")) {
        const Json& name = file["defaultState"];
        // Looked up only now, with all states read, so the key's place in the file does not
        // matter.
        out.defaultState = name.is_string() ? StateIndex(out, name.get<std::string>()) : -2;
        if (out.defaultState < 0) return "\"defaultState\" must name a state";
    }
    return "";
}

std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    // Entries are never removed, so a file changed after loading is not read again during the run.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
    return controllers;
}

}  // namespace

Result<std::shared_ptr<const AnimatorController>> LoadAnimatorController(const std::filesystem::path& file) {
    // "a/../b.json" and "b.json" share one entry. Only the text is normalised: a relative and an
    // absolute path to one file stay separate.
    const std::string key = file.lexically_normal().string();
    if (auto cached = Cache().find(key); cached != Cache().end()) return cached->second;
    const Result<Json> json = ReadJsonFile(file, "animator controller");
    // Failures are not cached, so the next request reads the file again.
    if (!json) return Problem{file.string() + ": " + json.problem()};
    auto controller = std::make_shared<AnimatorController>();
    if (std::string problem = ReadController(*json, *controller); !problem.empty())
        return Problem{file.string() + ": " + problem};
    std::shared_ptr<const AnimatorController> shared = std::move(controller);
    Cache().emplace(key, shared);
    return shared;
}

}  // namespace engine
