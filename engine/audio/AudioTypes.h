#pragma once
// Registers the audio components, one line per type in AudioTypes.cpp; each type's fields are
// registered beside its class (e.g. engine/audio/AudioSource.cpp).

namespace engine {

class TypeRegistry;

void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
