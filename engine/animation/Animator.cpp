/*
 * Plays a controller's states on the model found on the same object. Step binds the model, tests
 * the transitions against the bool parameters, advances the clocks and writes one pose to the
 * model's nodes. Enter switches states and sets up the fade, while SetController drops both state
 * and binding, so that the next successful Bind starts in the new default state. The table of
 * parameter names is shared by all animators.
 */
#include "engine/animation/Animator.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "engine/animation/AnimationSystem.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/ValueContext.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// The names behind the ids handed out, so that dumps can show parameters by name.
std::unordered_map<int, std::string>& KnownNames() {
    // Built on the first call, so names can be hashed even while other source files' statics are
    // being initialised.
    static std::unordered_map<int, std::string> names;
    return names;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: fixed constants, so ids are the same in every run and build.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and ids
        // would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const int id = static_cast<int>(hash);
    // Keeps the first name seen for an id; names with equal hashes would share one parameter.
    KnownNames().try_emplace(id, name);
    return id;
}

void Animator::SetBool(int id, bool value) {
    for (Parameter& parameter : parameters_) {
        if (parameter.id == id) {
            parameter.value = value;
            return;
        }
    }
    parameters_.push_back({id, value});
}

bool Animator::GetBool(int id) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.id == id) return parameter.value;
    }
    return false;
}

std::map<std::string, bool> Animator::boolParameters() const {
    std::map<std::string, bool> byName;
    for (const Parameter& parameter : parameters_) {
        const auto known = KnownNames().find(parameter.id);
        if (known != KnownNames().end()) {
            byName.emplace(known->second, parameter.value);
        } else {
            // An id set without its name: shown as "#<id>". Built with a format, not string concatenation,
            // which g++ 12 wrongly flags at -O3.
            char unnamed[16];
            // The longest text, "#-2147483648", needs 13 bytes with its terminator.
            std::snprintf(unnamed, sizeof unnamed, "#%d", parameter.id);
            byName.emplace(unnamed, parameter.value);
        }
    }
    return byName;
}

void Animator::SetBoolParameters(const std::map<std::string, bool>& parameters) {
    for (const auto& [name, value] : parameters) SetBool(name, value);
}

std::string Animator::LoadController(const AssetFile& file) {
    Result<std::shared_ptr<const AnimatorController>> controller = LoadAnimatorController(file.path);
    // A failed load leaves the current controller, its path and its playback untouched.
    if (!controller) return controller.problem();
    SetController(std::move(*controller));
    // Must follow SetController, which clears the path.
    controllerPath_ = file.relative;
    return "";
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    controllerPath_.clear();
    model_ = nullptr;  // bind again at the next step
    // An old index could lie beyond the new state list; -1 makes Bind enter the default state.
    state_ = -1;
    previous_ = -1;
    time_ = 0.0f;
}

std::string Animator::stateName() const {
    return controller_ && state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : std::string();
}

float Animator::normalizedTime() const {
    const ModelClip* clip = state_ >= 0 && model_ ? clips_[static_cast<std::size_t>(state_)] : nullptr;
    // time_ is never wrapped or clamped, so a state that does not loop also passes 1 while its
    // pose holds the clip's end.
    return clip && clip->duration > 0.0f ? time_ / clip->duration : 0.0f;
}

bool Animator::Bind() {
    const AnimatedModelSource* source = nullptr;
    for (const auto& component : gameObject().components()) {
        if ((source = dynamic_cast<const AnimatedModelSource*>(component.get()))) break;
    }
    const AnimatedModel* model = source ? source->animatedModel() : nullptr;
    if (!model) return false;
    // Runs on every step, so an unchanged model must cost nothing more; a changed one rebuilds the
    // clips but keeps state and time.
    if (model == model_ && source == source_) return true;
    source_ = source;
    model_ = model;
    clips_.clear();
    for (const AnimatorState& state : controller_->states) {
        const ModelClip* clip = model->FindClip(state.clip);
        if (!clip) {
            DebugLog(ValueContext::PathOf(gameObject()) + ": Animator: the model " + source->animatedModelPath() + " has no clip \"" +
                     state.clip + "\" (state \"" + state.name + "\")");
        }
        // A missing clip is stored as nullptr too, because clips_ is indexed by state number.
        clips_.push_back(clip);
    }
    pose_.Reset(*model);
    fadingPose_.Reset(*model);
    if (state_ < 0) Enter(controller_->defaultState, 0.0f);
    return true;
}

void Animator::Enter(int state, float fade) {
    // The old state and its time must be saved before they are overwritten below. With no fade, or
    // no state yet, the switch is a hard cut. Entering during a fade drops the older state at
    // once.
    previous_ = fade > 0.0f && state_ >= 0 ? state_ : -1;
    previousTime_ = time_;
    fade_ = fade;
    fadeElapsed_ = 0.0f;
    state_ = state;
    time_ = 0.0f;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        // A parameter never set reads as false, so a condition asking for false holds from the
        // start.
        if (GetBool(condition.parameter) != condition.value) return false;
    }
    return true;
}

float Animator::ClipTime(int state, float time) const {
    const ModelClip* clip = clips_[static_cast<std::size_t>(state)];
    if (!clip || clip->duration <= 0.0f) return 0.0f;
    // With a 2 s clip at 5 s, a looping state samples 1 s and any other stays at 2 s.
    return controller_->states[static_cast<std::size_t>(state)].loop ? std::fmod(time, clip->duration)
                                                                      : std::min(time, clip->duration);
}

void Animator::Step(float dt) {
    if (!controller_ || !Bind()) return;
    // List order is priority: the first match wins, and at most one transition is taken per step.
    for (const AnimatorTransition& transition : controller_->transitions) {
        // A transition from any state skips its own target; otherwise it would restart that state
        // on every step while its conditions hold.
        const bool leaves = transition.from == state_ ||
                            (transition.from == AnimatorController::kAnyState && transition.to != state_);
        if (leaves && ConditionsHold(transition)) {
            Enter(transition.to, transition.fade);
            break;
        }
    }
    // Fades are scaled too: at speed 2, a 0.4 s fade is over in 0.2 s.
    const float scaled = dt * speed;
    time_ += scaled;
    previousTime_ += scaled;
    fadeElapsed_ += scaled;

    pose_.Reset(*model_);
    if (const ModelClip* clip = clips_[static_cast<std::size_t>(state_)]) pose_.Sample(*clip, ClipTime(state_, time_));
    if (previous_ >= 0 && fadeElapsed_ < fade_) {
        // Start from the state being left and move toward the new one as the fade goes on.
        fadingPose_.Reset(*model_);
        if (const ModelClip* clip = clips_[static_cast<std::size_t>(previous_)])
            fadingPose_.Sample(*clip, ClipTime(previous_, previousTime_));
        // At 0.1 s into a 0.4 s fade the weight is 0.25. The test above keeps it below 1 and rules
        // out dividing by a zero fade.
        fadingPose_.BlendToward(pose_, fadeElapsed_ / fade_);
        fadingPose_.Apply(source_->modelNodes());
        return;
    }
    previous_ = -1;
    pose_.Apply(source_->modelNodes());
}

void Animator::OnEnable() {
    scene().System<AnimationSystem>();
    EnabledInCreationOrder<Animator>::Add(*this);
}

void Animator::OnDisable() {
    // State, times and parameters stay, so playback resumes where it stopped once enabled again.
    EnabledInCreationOrder<Animator>::Remove(*this);
}

void RegisterAnimator(TypeRegistry& registry) {
    registry.Add<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Property("parameters", &Animator::boolParameters, &Animator::SetBoolParameters)
        .Asset("controller", &Animator::controllerPath, &Animator::LoadController)
        .ReadOnly("state", &Animator::stateName)
        .ReadOnly("stateTime", &Animator::stateTime)
        .ReadOnly("normalizedTime", &Animator::normalizedTime);
}

}  // namespace engine
