/*
 * Keeps the playback state of one source as plain numbers, without touching a sound device. Play,
 * Pause, SetTime and Stop change the flags and position, and Advance moves the main clip and the
 * one-shots on by scene time and ends whatever has run out. Enabling joins the scene's
 * AudioSystem, which calls Advance; disabling stops playback and leaves it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipAsset.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Frame times are summed floats: a position this close to the end has reached it.
constexpr double kEndTolerance = 1e-6;

}  // namespace

void AudioSource::Play() {
    if (!clip) return;
    // After SetTime(2) on a stopped source the first Play starts at 2 s; that uses up the seek, so
    // the next Play starts at 0.
    if (!seekPending_) time_ = 0.0;
    seekPending_ = false;
    playing_ = true;
    paused_ = false;
    ++playsStarted_;
}

void AudioSource::PlayOneShot(AudioClipPtr shot, float volumeScale) {
    if (!shot) return;
    oneShots_.push_back({std::move(shot), volumeScale, 0.0});
    ++oneShotsStarted_;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    seekPending_ = false;
    time_ = 0.0;
    oneShots_.clear();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is 0, so the position can only become 0.
    const double length = clip ? clip->length() : 0.0;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
    // While playing, or paused, the new position takes effect directly, and a later Play still
    // restarts from 0.
    seekPending_ = !playing_;
}

void AudioSource::Advance(double seconds) {
    // A negative pitch counts as 0 here, so positions hold and never run backwards.
    const double step = seconds * std::max(pitch, 0.0f);
    if (playing_ && !paused_) {
        const double length = clip ? clip->length() : 0.0;
        time_ += step;
        if (time_ + kEndTolerance >= length) {
            if (loop && length > 0.0) {
                // With a 2 s clip, a position of 2.2 wraps to 0.2, keeping the overshoot. The
                // tolerance is added so that a position just short of the end wraps too, and taken
                // off again afterwards; max stops that from giving a negative time.
                time_ = std::max(0.0, std::fmod(time_ + kEndTolerance, length) - kEndTolerance);
            } else {
                // A missing or zero-length clip also lands here, even with loop set, which keeps
                // fmod from dividing by 0.
                playing_ = false;
                time_ = 0.0;
            }
        }
    }
    // One-shots are not paused by Pause() (they are fire-and-forget), only by the listener's pause.
    std::erase_if(oneShots_, [step](OneShot& shot) {
        shot.time += step;
        return shot.time + kEndTolerance >= shot.clip->length();
    });
}

void AudioSource::OnEnable() {
    scene().System<AudioSystem>().Add(*this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (AudioSystem* system = scene().FindSystem<AudioSystem>()) system->Remove(*this);
}

void RegisterAudioSource(TypeRegistry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Asset(
            "clip", [](const AudioSource& s) { return ClipAssetPath(s.clip); },
            [](AudioSource& s, const AssetFile& file) { return LoadClipAsset(s.clip, file); })
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Property("time", &AudioSource::time, &AudioSource::SetTime)
        .ReadOnly("isPlaying", &AudioSource::isPlaying)
        .ReadOnly("isPaused", &AudioSource::isPaused)
        .ReadOnly("oneShotsStarted", &AudioSource::oneShotsStarted)
        .ReadOnly("playsStarted", &AudioSource::playsStarted)
        .Operation("Play", &AudioSource::Play)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause)
        .Operation("Stop", &AudioSource::Stop);
}

}  // namespace engine
