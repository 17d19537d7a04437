/*
 * Holds non-owning lists of a scene's enabled sources and zones, which join and leave through
 * their OnEnable and OnDisable. Each frame it refreshes the reverb mix and then advances the
 * sources.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void AudioSystem::Add(AudioSource& source) {
    // Adding a source twice keeps one entry; a second would advance it twice per frame.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        InsertInCreationOrder(sources_, &source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::Add(ReverbZone& zone) {
    if (std::find(zones_.begin(), zones_.end(), &zone) == zones_.end()) InsertInCreationOrder(zones_, &zone);
}

void AudioSystem::Remove(ReverbZone& zone) {
    std::erase(zones_, &zone);
}

void AudioSystem::AfterLateUpdate() {
    const AudioListener* listener = AudioListener::current();
    // Worked out before the pause check, so the mix follows the listener even while playback is
    // held.
    reverbMix_ = listener ? MixReverb(listener->transform().position(), zones_) : ReverbMix{};
    if (AudioListener::pause) return;
    for (AudioSource* source : sources_) source->Advance(Time::deltaTime());
}

}  // namespace engine
