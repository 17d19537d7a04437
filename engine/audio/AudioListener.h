#pragma once
// The ears of the scene (normally on the main camera) and the global sound settings.

#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    // Master volume of everything heard; values below 0 are silence.
    static inline float volume = 1.0f;
    // While true every source keeps its state but its playback position does not advance.
    static inline bool pause = false;

    // The enabled listener heard from (the first enabled one), or nullptr.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
