#pragma once
// The ears of the scene (normally on the main camera) and the global sound settings.

#include "engine/scene/Behaviour.h"
#include "engine/scene/CreationOrder.h"

namespace engine {

class TypeRegistry;

class AudioListener : public Behaviour {
public:
    // Master volume of everything heard; values below 0 are silence.
    static inline float volume = 1.0f;
    // While true every source keeps its state but its playback position does not advance.
    static inline bool pause = false;

    // The listener heard from: the first enabled one in creation order, or nullptr.
    static AudioListener* current() {
        const auto& listeners = EnabledInCreationOrder<AudioListener>::list();
        return listeners.empty() ? nullptr : listeners.front();
    }

    void OnEnable() override { EnabledInCreationOrder<AudioListener>::Add(*this); }
    void OnDisable() override { EnabledInCreationOrder<AudioListener>::Remove(*this); }
};

void RegisterAudioListener(TypeRegistry& registry);

}  // namespace engine
