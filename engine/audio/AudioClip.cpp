/*
 * Turns sound files into shared, immutable clips of interleaved 16-bit samples. Load looks in a
 * process-wide cache, and on a miss reads the whole file, picks a decoder by its first four bytes
 * and stores the result. Both decoders fill a Decoded and return an empty string for success or a
 * message, which Load prefixes with the path. Failures are not cached, so the next request reads
 * the file again.
 */
#include "engine/audio/AudioClip.h"

#include <stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "engine/base/FileRead.h"

namespace engine {
namespace {

// Created on first use. The map has no lock, so calls to Load and ClearCache must not overlap.
std::map<std::string, AudioClipPtr>& Cache() {
    static std::map<std::string, AudioClipPtr> clips;
    return clips;
}

// Built byte by byte, so neither the host's byte order nor alignment matters: 44 AC 00 00 in hex
// gives 44100. The caller guarantees four readable bytes.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool HasTag(const std::vector<unsigned char>& bytes, std::size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

struct Decoded {
    int channels = 0;
    int frequency = 0;
    std::vector<std::int16_t> samples;
};

// RIFF/WAVE with PCM samples of 8 (unsigned) or 16 (signed little-endian) bits.
std::string DecodeWav(const std::vector<unsigned char>& bytes, Decoded& out) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return "not a WAV file";
    const unsigned char* format = nullptr;
    std::size_t formatSize = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    // Chunks start after the 12-byte RIFF header, each with a 4-byte tag and a 4-byte size. The
    // loop condition keeps the subtraction below from wrapping. If a tag occurs twice, the later
    // chunk wins.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = ReadU32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        // A chunk that claims more than the file holds is cut to what is there, so a truncated
        // recording still yields its samples.
        const std::size_t available = std::min(size, bytes.size() - body);
        if (HasTag(bytes, at, "fmt ")) {
            format = bytes.data() + body;
            formatSize = available;
        } else if (HasTag(bytes, at, "data")) {
            data = bytes.data() + body;
            dataSize = available;
        }
        // Odd-sized chunks are followed by a pad byte: a chunk at 36 with size 5 puts the next at
        // 50. The declared size is used, so an overlong chunk ends the loop.
        at = body + size + (size & 1);
    }
    // The fields read below reach up to byte 15 of the chunk.
    if (!format || formatSize < 16) return "WAV file without a format chunk";
    if (!data) return "WAV file without a data chunk";
    std::uint16_t tag = ReadU16(format);
    // The extensible layout keeps the real format code at the start of its subformat field, at
    // offset 24, hence the 26 bytes needed.
    if (tag == kFormatExtensible && formatSize >= 26) tag = ReadU16(format + 24);
    const int channels = ReadU16(format + 2);
    const int frequency = static_cast<int>(ReadU32(format + 4));
    const int bits = ReadU16(format + 14);
    if (tag != kFormatPcm) return "WAV file not in PCM format";
    if (bits != 8 && bits != 16)
        return "WAV file with " + std::to_string(bits) + "-bit samples (8 or 16 expected)";
    if (channels < 1 || channels > 2 || frequency <= 0) return "WAV file with an unsupported channel layout";

    const std::size_t bytesPerFrame = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
    // Rounds down, dropping an incomplete last frame: 10 bytes of 16-bit stereo at 4 bytes a frame
    // give 2 frames and 4 samples.
    const std::size_t frames = dataSize / bytesPerFrame;
    out.channels = channels;
    out.frequency = frequency;
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        // Unsigned 8-bit samples are centred on 128 and widened: 0 becomes -32768, 128 becomes 0
        // and 255 becomes 32512.
        out.samples[i] = bits == 8 ? static_cast<std::int16_t>((data[i] - 128) * 256)
                                   : static_cast<std::int16_t>(ReadU16(data + 2 * i));
    }
    return "";
}

std::string DecodeOgg(const std::vector<unsigned char>& bytes, Decoded& out) {
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &out.channels,
                                                &out.frequency, &decoded);
    if (frames < 0 || !decoded) return "not a readable Ogg Vorbis file";
    // The decoder counts samples per channel, so the buffer holds that number times the channels.
    out.samples.assign(decoded,
                       decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(out.channels));
    // stb_vorbis allocates the buffer with malloc and leaves it to the caller to free.
    std::free(decoded);
    return "";
}

}  // namespace

// Channel counts and frequencies below 1 become 1, so neither can be a zero divisor.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels > 0 ? channels : 1),
      frequency_(frequency > 0 ? frequency : 1),
      samples_(std::move(samples)) {}

AudioClipPtr AudioClip::Load(const std::filesystem::path& file, const std::string& name,
                             std::string& problem) {
    // Makes "a/../b.ogg" and "b.ogg" share one entry. It works on the text alone, so links to the
    // same file stay separate.
    const std::string key = file.lexically_normal().string();
    // A hit returns the clip under the name it was first loaded with; the name passed now is
    // ignored and problem is left as it was.
    if (auto cached = Cache().find(key); cached != Cache().end()) return cached->second;

    const Result<std::string> read = ReadWholeFile(file, "sound file", kMaxAssetFileBytes);
    if (!read) {
        problem = file.string() + ": " + read.problem();
        return nullptr;
    }
    const std::vector<unsigned char> bytes(read->begin(), read->end());
    Decoded decoded;
    // Anything without this tag goes to the WAV decoder, so an unknown format is reported as not
    // being a WAV file.
    const bool isOgg = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
    const std::string error = isOgg ? DecodeOgg(bytes, decoded) : DecodeWav(bytes, decoded);
    if (!error.empty()) {
        problem = file.string() + ": " + error;
        return nullptr;
    }
    auto clip = std::make_shared<const AudioClip>(name, decoded.channels, decoded.frequency,
                                                  std::move(decoded.samples));
    Cache().emplace(key, clip);
    return clip;
}

void AudioClip::ClearCache() {
    // Clips still held elsewhere stay alive through their shared pointers, but loading the same
    // file again makes a separate clip.
    Cache().clear();
}

}  // namespace engine
