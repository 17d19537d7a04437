#pragma once
// An animation controller on an object: bool parameters by name or by hashed id, the playback speed, and
// a controller file whose states play clips of the model drawn by the renderer on the same object. Once a
// frame, after Update and the sequences and before LateUpdate, it takes the first transition whose
// conditions hold, advances its state and writes the pose to the model's node objects (cross-fading from
// the state it left). So code in LateUpdate that sets a bone has the last word for that frame.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Pose.h"
#include "engine/registry/AssetFile.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AnimatedModelSource;
class TypeRegistry;

class Animator : public Behaviour {
public:
    float speed = 1.0f;

    // A stable id of a parameter name (the same in every run and on every platform). The name is
    // remembered, so that parameters set by id are shown by name.
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    // Every parameter set so far by name, sorted (one whose name was never hashed here as "#id"), for
    // dumps; setting it sets each listed parameter.
    std::map<std::string, bool> boolParameters() const;
    void SetBoolParameters(const std::map<std::string, bool>& parameters);

    // The controller file (empty for none) and loading it; the problem names the file.
    const std::string& controllerPath() const { return controllerPath_; }
    std::string LoadController(const AssetFile& file);
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // The state playing ("" without a controller), its seconds played and the clip lengths played
    // (1.5: halfway through the second loop).
    std::string stateName() const;
    float stateTime() const { return time_; }
    float normalizedTime() const;

    // The frame's animation step: transitions, time, pose. `dt` in seconds, scaled by `speed`.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter {
        int id;
        bool value;
    };
    // Finds the model on this object and its clips; false when there is nothing to pose.
    bool Bind();
    void Enter(int state, float fade);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    float ClipTime(int state, float time) const;

    std::vector<Parameter> parameters_;
    std::shared_ptr<const AnimatorController> controller_;
    std::string controllerPath_;

    // Bound to the renderer's model as of the last step.
    const AnimatedModelSource* source_ = nullptr;
    const AnimatedModel* model_ = nullptr;
    std::vector<const ModelClip*> clips_;  // per state; nullptr when the model lacks the clip
    Pose pose_, fadingPose_;

    int state_ = -1;
    float time_ = 0.0f;
    int previous_ = -1;  // the state faded out of, -1 when not fading
    float previousTime_ = 0.0f;
    float fade_ = 0.0f;
    float fadeElapsed_ = 0.0f;
};

void RegisterAnimator(TypeRegistry& registry);

}  // namespace engine
