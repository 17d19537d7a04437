#pragma once
// Plays the state of the scene's sound sources through OpenAL: each frame, after the sources' state has
// moved on, their voices start, pause, seek and stop to match it, follow their objects in 3D relative
// to the listener, and take volume, pitch and looping from them; every voice also sends to the room
// reverb of the zones around the listener. The state stays the truth: output only follows it. Without a
// device nothing is played and the game runs the same.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/openal/ReverbOutput.h"

namespace engine {

class AudioDevice;
class AudioSource;
class Scene;

class AudioOutput {
public:
    // `device` must outlive the output.
    explicit AudioOutput(AudioDevice& device);
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

    // Brings the voices in line with the sources of `scene` (none: everything falls silent).
    void Update(Scene* scene);

private:
    struct Voice {
        unsigned source = 0;  // the OpenAL source of the main clip
        const AudioClip* clip = nullptr;
        bool started = false;            // the voice was started for the source's current run
        float lastTime = 0.0f;           // the source's position at the last update
        std::vector<unsigned> oneShots;  // OpenAL sources of the one-shots started from this source
        int oneShotsSeen = 0;
        std::uint64_t frameSeen = 0;
    };

    unsigned BufferFor(const AudioClipPtr& clip);
    unsigned AcquireSource();
    void ReleaseSource(unsigned source);
    void UpdateListener();
    void UpdateVoice(const AudioSource& source, Voice& voice);
    void UpdateOneShots(const AudioSource& source, Voice& voice);
    void ApplyPlacement(const AudioSource& source, unsigned alSource, float volumeScale) const;
    void ReleaseVoice(Voice& voice);

    struct ClipBuffer {
        AudioClipPtr keepAlive;  // holds the clip so its address stays unique while its buffer exists
        unsigned buffer = 0;
    };
    std::unordered_map<const AudioClip*, ClipBuffer> buffers_;
    std::unordered_map<const AudioSource*, Voice> voices_;
    std::vector<unsigned> freeSources_;
    std::uint64_t frame_ = 0;
    ReverbOutput reverb_;
};

}  // namespace engine
