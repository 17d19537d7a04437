#pragma once
// Captions the sound source on its object: each time the source starts a clip (Play or a one-shot) while
// captions are on (CaptionSetting), the caption of `key` goes to the caption display. Saves nothing.

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class TypeRegistry;
}  // namespace engine

namespace game {

class SoundCaption : public engine::Behaviour {
public:
    // One of the caption keys of CaptionTexts, or "" for none; a scene naming any other is refused.
    const std::string& key() const { return key_; }
    std::string SetKey(std::string key);

    void Awake() override;
    void LateUpdate() override;

private:
    std::string key_;
    engine::Ref<engine::AudioSource> source_;
    int startsSeen_ = 0;  // the source's starts already captioned (or passed over while captions were off)
};

void RegisterSoundCaption(engine::TypeRegistry& registry);

}  // namespace game
