#pragma once
// Decoded sound: 16-bit samples, interleaved by channel. Loaded from WAV (PCM, 8 or 16 bit) or Ogg Vorbis
// files, or made from samples in code. Clips loaded from files are shared: one decode per path.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    // The clip of `file` (decoded once, then shared); nullptr with `problem` naming the file when it is
    // missing or not a supported WAV or Ogg Vorbis file. `name` is what dumps show (the path as written).
    static AudioClipPtr Load(const std::filesystem::path& file, const std::string& name,
                             std::string& problem);
    // Forgets the shared clips (clips still held stay alive).
    static void ClearCache();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // sample frames per second
    int samplesPerChannel() const { return static_cast<int>(samples_.size()) / channels_; }
    // Seconds.
    float length() const { return static_cast<float>(samplesPerChannel()) / static_cast<float>(frequency_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
