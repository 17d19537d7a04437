#pragma once
// The player's footsteps: one step each `strideLength` of ground walked, its clip picked at random from
// the clips of the ground's tag (the collider a ray finds under the body) in `surfaces`, else from
// `defaultClips`, at a slightly varied pitch and volume from the seeded random source. No steps while
// hiding (the body is inactive), climbing a ladder, or with no ground under the feet. A body carried
// further than a stride in one frame (a respawn, leaving a hiding place) was moved, not walked.
//
// Saves nothing.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class CharacterController;
class TypeRegistry;
}  // namespace engine

namespace game {

class FirstPersonController;

class Footsteps : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;  // plays each step as a one-shot
    float strideLength = 2.5f;                // ground walked per step, units
    std::map<std::string, std::vector<engine::AudioClipPtr>> surfaces;  // clips by the ground's tag
    std::vector<engine::AudioClipPtr> defaultClips;                     // for any other ground
    float volume = 0.5f;
    float pitchVariation = 0.08f;   // each step's pitch is 1 ± up to this
    float volumeVariation = 0.15f;  // each step's volume is `volume` × (1 ± up to this)
    float groundProbe = 0.3f;       // how far below the feet ground still counts as under them

    float walked = 0.0f;  // ground walked since the last step

    int stepsTaken() const { return stepsTaken_; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The tag of the ground under the feet, or nullptr when there is none within reach.
    const std::string* GroundTag() const;
    void Step(const std::string& groundTag);

    engine::Ref<engine::CharacterController> capsule_;
    engine::Ref<FirstPersonController> controller_;
    engine::Vec3 lastPosition_{0.0f};
    int stepsTaken_ = 0;
};

void RegisterFootsteps(engine::TypeRegistry& registry);

}  // namespace game
