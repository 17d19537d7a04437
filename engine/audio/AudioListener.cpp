/*
 * Registers the master volume and pause flag as statics, since they belong to the class, not to
 * one listener.
 */
#include "engine/audio/AudioListener.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterAudioListener(TypeRegistry& registry) {
    registry.Add<AudioListener>("AudioListener")
        .Static("volume", &AudioListener::volume)
        .Static("pause", &AudioListener::pause);
}

}  // namespace engine
