#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CreationOrder.h"
#include "engine/scene/Time.h"

namespace engine {

void AudioSystem::Add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        InsertInCreationOrder(sources_, &source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(sources_, &source);
}

void AudioSystem::AfterLateUpdate() {
    if (AudioListener::pause) return;
    for (AudioSource* source : sources_) source->Advance(Time::deltaTime());
}

}  // namespace engine
