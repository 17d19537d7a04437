#include "engine/audio/openal/AudioOutput.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/AudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// How far the voice may drift from the source's position before it is moved to it, in seconds. The
// device plays in real time and the state advances in scene time; they agree to within a few frames.
constexpr float kSeekTolerance = 0.15f;
// OpenAL refuses a pitch of 0 or below; a stopped tape is the nearest sound.
constexpr float kMinimumPitch = 0.01f;

// Our axes are left-handed (z forward), OpenAL's right-handed (-z forward): mirror z on the way in.
void ToAl(Vec3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

ALint StateOf(unsigned source) {
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

AudioOutput::AudioOutput(AudioDevice&) {
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

AudioOutput::~AudioOutput() {
    for (auto& [source, voice] : voices_) ReleaseVoice(voice);
    for (unsigned source : freeSources_) alDeleteSources(1, &source);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
}

unsigned AudioOutput::BufferFor(const AudioClipPtr& clip) {
    if (auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.buffer;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& samples = clip->samples();
    alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                 clip->frequency());
    buffers_.emplace(clip.get(), ClipBuffer{clip, buffer});
    return buffer;
}

unsigned AudioOutput::AcquireSource() {
    if (!freeSources_.empty()) {
        const unsigned source = freeSources_.back();
        freeSources_.pop_back();
        return source;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    reverb_.Connect(source);
    return source;
}

void AudioOutput::ReleaseSource(unsigned source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    freeSources_.push_back(source);
}

void AudioOutput::ReleaseVoice(Voice& voice) {
    if (voice.source) ReleaseSource(voice.source);
    for (unsigned shot : voice.oneShots) ReleaseSource(shot);
    voice = Voice{};
}

void AudioOutput::UpdateListener() {
    alListenerf(AL_GAIN, std::max(AudioListener::volume, 0.0f));
    // Without a listener in the scene the ears stay where the last one left them.
    const AudioListener* listener = AudioListener::current();
    if (!listener) return;
    const Transform& transform = listener->transform();
    float position[3];
    ToAl(transform.position(), position);
    float orientation[6];
    ToAl(transform.forward(), orientation);
    ToAl(transform.up(), orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

void AudioOutput::ApplyPlacement(const AudioSource& source, unsigned alSource, float volumeScale) const {
    alSourcef(alSource, AL_GAIN, source.volume() * volumeScale);
    alSourcef(alSource, AL_PITCH, std::max(source.pitch, kMinimumPitch));
    const bool placed = source.spatialBlend >= 0.5f;
    alSourcei(alSource, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    float position[3] = {0.0f, 0.0f, 0.0f};
    if (placed) ToAl(source.transform().position(), position);
    alSourcefv(alSource, AL_POSITION, position);
    alSourcef(alSource, AL_REFERENCE_DISTANCE, std::max(source.minDistance, 0.0f));
    alSourcef(alSource, AL_MAX_DISTANCE, std::max(source.maxDistance, source.minDistance));
}

void AudioOutput::UpdateVoice(const AudioSource& source, Voice& voice) {
    const bool sounding = source.clip && (source.isPlaying() || source.isPaused());
    if (!sounding) {
        if (voice.source && StateOf(voice.source) != AL_STOPPED) alSourceStop(voice.source);
        voice.started = false;
        return;
    }
    if (!voice.source) voice.source = AcquireSource();
    if (voice.clip != source.clip.get()) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferFor(source.clip)));
        voice.clip = source.clip.get();
        voice.started = false;
    }
    alSourcei(voice.source, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
    ApplyPlacement(source, voice.source, 1.0f);

    const bool paused = source.isPaused() || AudioListener::pause;
    const float expected = source.time();
    const float length = source.clip->length();
    const float previous = voice.lastTime;
    voice.lastTime = expected;
    const ALint state = StateOf(voice.source);
    if (state == AL_INITIAL || state == AL_STOPPED) {
        // A voice that ran out a moment before the state did stays quiet rather than replaying the tail;
        // a position well before the end, or one that went back, is a restart or a seek it follows.
        const bool inTail = expected >= length - std::min(kSeekTolerance, length * 0.5f);
        if (paused || (voice.started && state == AL_STOPPED && inTail && expected >= previous)) return;
        alSourcef(voice.source, AL_SEC_OFFSET, expected);
        alSourcePlay(voice.source);
        voice.started = true;
        return;
    }
    float offset = 0.0f;
    alGetSourcef(voice.source, AL_SEC_OFFSET, &offset);
    float drift = std::abs(offset - expected);
    if (source.loop) drift = std::min(drift, length - drift);
    if (drift > kSeekTolerance) alSourcef(voice.source, AL_SEC_OFFSET, expected);
    if (paused && state == AL_PLAYING) alSourcePause(voice.source);
    if (!paused && state == AL_PAUSED) alSourcePlay(voice.source);
}

void AudioOutput::UpdateOneShots(const AudioSource& source, Voice& voice) {
    const auto& shots = source.oneShots();
    // Stop() forgets the one-shots: their voices stop too.
    if (shots.empty()) {
        for (unsigned shot : voice.oneShots) ReleaseSource(shot);
        voice.oneShots.clear();
    }
    // Voices that have played out go back to the pool.
    for (std::size_t i = 0; i < voice.oneShots.size();) {
        if (StateOf(voice.oneShots[i]) == AL_STOPPED) {
            ReleaseSource(voice.oneShots[i]);
            voice.oneShots[i] = voice.oneShots.back();
            voice.oneShots.pop_back();
        } else {
            ++i;
        }
    }
    // One-shots started since the last update are the newest entries of the list.
    const int started = source.oneShotsStarted() - voice.oneShotsSeen;
    voice.oneShotsSeen = source.oneShotsStarted();
    const int fresh = std::clamp(started, 0, static_cast<int>(shots.size()));
    const bool paused = source.isPaused() || AudioListener::pause;
    for (std::size_t i = shots.size() - static_cast<std::size_t>(fresh); i < shots.size(); ++i) {
        if (!shots[i].clip) continue;
        const unsigned shot = AcquireSource();
        alSourcei(shot, AL_BUFFER, static_cast<ALint>(BufferFor(shots[i].clip)));
        alSourcei(shot, AL_LOOPING, AL_FALSE);
        alSourcef(shot, AL_SEC_OFFSET, static_cast<float>(shots[i].time));
        ApplyPlacement(source, shot, shots[i].volumeScale);
        alSourcePlay(shot);
        voice.oneShots.push_back(shot);
    }
    for (unsigned shot : voice.oneShots) {
        const ALint state = StateOf(shot);
        if (paused && state == AL_PLAYING) alSourcePause(shot);
        if (!paused && state == AL_PAUSED) alSourcePlay(shot);
    }
}

void AudioOutput::Update(Scene* scene) {
    ++frame_;
    UpdateListener();
    const AudioSystem* system = scene ? scene->FindSystem<AudioSystem>() : nullptr;
    reverb_.Apply(system ? system->reverbMix() : ReverbMix{});
    if (system) {
        for (const AudioSource* source : system->sources()) {
            Voice& voice = voices_[source];
            voice.frameSeen = frame_;
            UpdateVoice(*source, voice);
            UpdateOneShots(*source, voice);
        }
    }
    // Sources that were disabled or destroyed since the last update fall silent.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.frameSeen == frame_) {
            ++it;
            continue;
        }
        ReleaseVoice(it->second);
        it = voices_.erase(it);
    }
}

}  // namespace engine
