/*
 * Detects sounds by polling: every LateUpdate compares the source's start counts with the total
 * last seen, and a difference requests one caption from the current display. Awake finds the
 * source, and SetKey guards which key can be requested.
 */
#include "ui/SoundCaption.h"

#include "core/CaptionSetting.h"
#include "engine/audio/AudioSource.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/CaptionDisplay.h"
#include "ui/CaptionTexts.h"

namespace game {

// Returns the error text, or "" on success; a refused key leaves the previous one in place.
std::string SoundCaption::SetKey(std::string key) {
    if (!key.empty() && !IsCaptionKey(key)) return "no caption has the key \"" + key + "\"";
    key_ = std::move(key);
    return "";
}

void SoundCaption::Awake() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
}

void SoundCaption::LateUpdate() {
    if (!source_) return;
    // Two starts between checks, say a total going from 3 to 5, give one caption.
    const int starts = source_->playsStarted() + source_->oneShotsStarted();
    if (starts == startsSeen_) return;
    // Recorded before the checks below, so turning captions on later does not caption an old
    // sound.
    startsSeen_ = starts;
    if (key_.empty() || !CaptionSetting::On()) return;
    if (CaptionDisplay* display = CaptionDisplay::current()) display->Show(key_);
}

void RegisterSoundCaption(engine::TypeRegistry& registry) {
    registry.Add<SoundCaption>("SoundCaption")
        .Property("key", &SoundCaption::key, &SoundCaption::SetKey)
        .RequireComponent<engine::AudioSource>();
}

}  // namespace game
