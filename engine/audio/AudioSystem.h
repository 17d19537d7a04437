#pragma once
// The sources of one scene: after each frame's LateUpdate it moves their playback positions on by the
// frame's time, unless the listener is paused. The sound output reads `sources()` after that.

#include <vector>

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

    void AfterLateUpdate() override;

private:
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
