/*
 * Start captures the sound's volume and the object's position, then launches an endless sequence
 * that sets the volume anew each period. The object's facing and the listener's position are read
 * afresh every time; the captured origin stays fixed even if the object moves.
 */
#include "ui/TweakSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

constexpr float kPeriod = 0.1f;

}  // namespace

void TweakSound::Start() {
    // Captured before the sequence starts, because Tick scales this value and not the current
    // volume. With 0.8 and a steady factor of 0.5 the result stays 0.4 instead of halving at each
    // tick.
    initialVolume = audioSource->volume();
    source = transform().position();
    StartSequence(Tick());
}

float TweakSound::FacingFactor(engine::Vec3 forward, engine::Vec3 from, engine::Vec3 listenerPosition) {
    const engine::Vec3 offset = listenerPosition - from;
    // A zero offset has no direction: normalising it would give a volume that is not a number.
    if (offset == engine::Vec3(0.0f)) return 1.0f;
    // The dot product is the cosine only while `forward` has unit length; a listener 60 degrees
    // off gives 0.5.
    return glm::dot(forward, glm::normalize(offset));
}

engine::Sequence TweakSound::Tick() {
    for (;;) {
        audioSource->SetVolume(initialVolume *
                               FacingFactor(transform().forward(), source, listener->position()));
        co_await engine::Seconds(kPeriod);
    }
}

void RegisterTweakSound(engine::TypeRegistry& registry) {
    registry.Add<TweakSound>("TweakSound")
        .Field("audioSource", &TweakSound::audioSource)
        .Field("listener", &TweakSound::listener)
        .State("source", &TweakSound::source)
        .State("initialVolume", &TweakSound::initialVolume);
}

}  // namespace game
