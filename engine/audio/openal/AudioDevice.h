#pragma once
// An OpenAL Soft output device with its context made current. The loopback kind renders on demand
// into memory instead of a sound card: what tests listen to.

#include <cstdint>
#include <memory>
#include <span>

// OpenAL's own names for its device and context types (alc.h typedefs them as ALCdevice, ALCcontext).
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class AudioDevice {
public:
    // The system's default output; nullptr, after one debug-log line, when there is none.
    static std::unique_ptr<AudioDevice> OpenDefault();
    // A loopback device of 16-bit stereo at `sampleRate`; nullptr when OpenAL Soft lacks the extension.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate = 44100);

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    // Loopback only: renders interleaved left/right samples, size / 2 frames.
    void Render(std::span<std::int16_t> interleavedStereo);

private:
    using RenderFunction = void (*)(ALCdevice_struct*, void*, int);
    AudioDevice(ALCdevice_struct* device, ALCcontext_struct* context, RenderFunction render)
        : device_(device), context_(context), renderSamples_(render) {}

    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    RenderFunction renderSamples_;
};

}  // namespace engine
