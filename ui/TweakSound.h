#pragma once
// Sets a sound's volume ten times a second from how directly the object faces the listener: the starting
// volume times the cosine of the angle between the object's facing and the direction from where the
// object started to the listener. Right angles and beyond are silence.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class TweakSound : public engine::Behaviour {
public:
    // Configured in the scene.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Transform> listener;

    // State, taken at the first enable.
    engine::Vec3 source{0.0f};
    float initialVolume = 0.0f;

    void Start() override;

    // How much of the starting volume a listener at `listenerPosition` hears from an object at `from`
    // facing `forward`: the cosine, negative behind. A listener exactly at `from` counts as faced.
    static float FacingFactor(engine::Vec3 forward, engine::Vec3 from, engine::Vec3 listenerPosition);

private:
    engine::Sequence Tick();
};

void RegisterTweakSound(engine::TypeRegistry& registry);

}  // namespace game
