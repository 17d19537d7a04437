/*
 * Gathers the registration of the audio components into one call that hands each the same
 * registry.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ReverbZone.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    RegisterAudioSource(registry);
    RegisterAudioListener(registry);
    RegisterReverbZone(registry);
}

}  // namespace engine
