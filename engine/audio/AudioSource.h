#pragma once
// A sound source: its clip, playback state and position, and one-shots layered over it. The state is
// kept whether or not a sound device exists; playback positions advance with scene time (times pitch)
// after each frame's LateUpdate, and hold while paused or while AudioListener::pause is set.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

class AudioSource : public Behaviour {
public:
    AudioClipPtr clip;
    float pitch = 1.0f;  // playback rate: 0.5 plays at half speed and an octave lower
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0.0f;   // 0: heard flat; 1: placed in 3D at the object's position
    float minDistance = 1.0f;    // full volume up to this distance
    float maxDistance = 500.0f;  // no further attenuation beyond this distance

    // A clip started by PlayOneShot, playing alongside the main clip until it ends.
    struct OneShot {
        AudioClipPtr clip;
        float volumeScale = 1.0f;
        double time = 0.0;
    };

    // Starts the clip: from the position set with SetTime since the last start or stop, else from the
    // beginning (also when it was already playing or paused). Nothing happens without a clip.
    void Play();
    // Plays `shot` once at volume × `volumeScale`, overlapping whatever plays; the main clip is untouched.
    void PlayOneShot(AudioClipPtr shot, float volumeScale = 1.0f);
    // Holds and releases the main clip; one-shots play on (only AudioListener::pause holds them).
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots; the position goes back to 0.
    void Stop();
    // The main clip is playing and not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    // Playback position of the main clip in seconds.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);  // clamped to [0, clip length]

    // The one-shots still playing, oldest first, and how many were started since the source was made.
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    int oneShotsStarted() const { return oneShotsStarted_; }
    // How many times Play started the main clip since the source was made (what captions watch for).
    int playsStarted() const { return playsStarted_; }

    // Moves the playback positions on by `seconds` of scene time (the audio system calls this).
    void Advance(double seconds);

    // Enabling plays the clip when `playOnAwake`; disabling stops it.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<OneShot> oneShots_;
    double time_ = 0.0;
    float volume_ = 1.0f;
    int oneShotsStarted_ = 0;
    int playsStarted_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool seekPending_ = false;
};

void RegisterAudioSource(TypeRegistry& registry);

}  // namespace engine
