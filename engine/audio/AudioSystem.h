#pragma once
// The sources and reverb zones of one scene: after each frame's LateUpdate it moves the sources' playback
// positions on by the frame's time, unless the listener is paused, and works out the reverb heard where
// the listener stands. The sound output reads `sources()` and `reverbMix()` after that.

#include <vector>

#include "engine/audio/ReverbZone.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class AudioSource;
class Scene;

class AudioSystem final : public SceneSystem {
public:
    explicit AudioSystem(Scene&) {}

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    // Enabled sources of active objects, in creation order.
    const std::vector<AudioSource*>& sources() const { return sources_; }

    void Add(ReverbZone& zone);
    void Remove(ReverbZone& zone);
    // The reverb at the current listener as of the last frame; dry without a listener or zone.
    const ReverbMix& reverbMix() const { return reverbMix_; }

    void AfterLateUpdate() override;

private:
    std::vector<AudioSource*> sources_;
    std::vector<ReverbZone*> zones_;
    ReverbMix reverbMix_;
};

}  // namespace engine
