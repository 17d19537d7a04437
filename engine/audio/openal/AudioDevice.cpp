/*
 * Opens an OpenAL device, creates a context on it and makes that current, either for the default
 * output or for a loopback device rendered on request. Each factory undoes its partial work on
 * failure and returns null; on success the AudioDevice owns both handles until its destructor
 * releases them.
 */
#include "engine/audio/openal/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <string>

#include "engine/scene/DebugLog.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        DebugLog("Audio: no sound device; the game runs silent");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        DebugLog("Audio: the sound device refused a context; the game runs silent");
        // The context may exist and still have failed to become current; it has to go before its
        // device is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(device, context, nullptr));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate) {
    // Extension functions are looked up at run time; no device is open yet, hence the null device.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    if (!openLoopback) return nullptr;
    ALCdevice* device = openLoopback(nullptr);
    if (!device) return nullptr;
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    // Key and value pairs ended by a 0. They fix the output to 16-bit stereo, the layout Render's
    // buffer has.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    // Without the render function no context is created, so the check below closes the device.
    ALCcontext* context = render ? alcCreateContext(device, attributes) : nullptr;
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(
        new AudioDevice(device, context, reinterpret_cast<RenderFunction>(render)));
}

AudioDevice::~AudioDevice() {
    // Teardown runs in reverse: a context should not be current when destroyed, and a device
    // cannot be closed while it still has contexts.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AudioDevice::Render(std::span<std::int16_t> interleavedStereo) {
    // OpenAL counts frames, not samples: a span of 882 values is 441 stereo frames. On a device
    // from OpenDefault the pointer is null and the buffer stays untouched.
    if (renderSamples_)
        renderSamples_(device_, interleavedStereo.data(), static_cast<int>(interleavedStereo.size() / 2));
}

}  // namespace engine
