#pragma once
// Sound sources for test rigs: a one-second silent clip, so that a played source reports playing. Free of
// GoogleTest, so benchmarks that build the same rigs can use it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

inline engine::AudioClipPtr SilentClip() {
    return std::make_shared<engine::AudioClip>("silence", 1, 1000, std::vector<std::int16_t>(1000));
}

// A source on `object` that waits to be played, holding the silent clip.
inline engine::AudioSource& AddSound(engine::GameObject& object) {
    auto& sound = object.AddComponent<engine::AudioSource>();
    sound.playOnAwake = false;
    sound.clip = SilentClip();
    return sound;
}

}  // namespace testing_support
