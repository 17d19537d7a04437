// Decoding sound files into clips, and the errors a bad file gives.

#include "engine/audio/AudioClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using engine::AudioClip;
using ::testing::HasSubstr;

// The defaults make a valid file on their own, so Wav({}, ...) gives 16-bit mono at 8000 Hz. The
// case tables fill the fields by position, so a change in their order changes what those rows
// mean.
struct WavFormat {
    int formatTag = 1;  // PCM
    int channels = 1;
    int frequency = 8000;
    int bits = 16;
};

// Appends the low `bytes` bytes of the value, least significant first, as RIFF stores its numbers:
// Put(out, 16, 4) adds 10 00 00 00 in hex.
void Put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A RIFF/WAVE file with a "fmt " chunk, an unrelated chunk the reader must skip, and the data chunk.
std::string Wav(const WavFormat& format, const std::string& data, bool withData = true) {
    std::string body = "WAVE";
    body += "fmt ";
    Put(body, 16, 4);
    Put(body, static_cast<std::uint32_t>(format.formatTag), 2);
    Put(body, static_cast<std::uint32_t>(format.channels), 2);
    Put(body, static_cast<std::uint32_t>(format.frequency), 4);
    // Bytes in one sample frame over all channels. 16-bit stereo gives 2 * 16 / 8 = 4, and so
    // 16000 bytes a second at 4000 Hz.
    const int blockAlign = format.channels * format.bits / 8;
    Put(body, static_cast<std::uint32_t>(format.frequency * blockAlign), 4);
    Put(body, static_cast<std::uint32_t>(blockAlign), 2);
    Put(body, static_cast<std::uint32_t>(format.bits), 2);
    body += "LIST";
    // The size counts the three letters and not the padding byte. A reader that moves on by 3
    // instead of 4 lands on the padding and misses the data chunk.
    Put(body, 3, 4);
    body += "abc";
    body.push_back('\0');  // odd chunks are padded to an even size
    // Without data the file still has a sound header and a correct total size, so the absent chunk
    // is the one thing left to complain about.
    if (withData) {
        body += "data";
        Put(body, static_cast<std::uint32_t>(data.size()), 4);
        body += data;
    }
    std::string file = "RIFF";
    // The RIFF size covers what follows these first eight bytes, the "WAVE" tag included, so the
    // body has to be complete before it is written.
    Put(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

// Going through the unsigned type keeps the two's complement bits: -1000 becomes 0xFC18 and is
// stored as 18 FC.
std::string Samples16(const std::vector<std::int16_t>& samples) {
    std::string out;
    for (std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

class AudioClipTest : public ::testing::Test {
protected:
    // The cache belongs to the class and outlives a test, so it is emptied on both sides to keep
    // clips from one test out of the next.
    void SetUp() override { AudioClip::ClearCache(); }
    void TearDown() override { AudioClip::ClearCache(); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const auto path = folder / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller loads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    testing_support::TempFolder folder;
};

TEST_F(AudioClipTest, DecodesPcmWavFiles) {
    struct Case {
        const char* label;
        WavFormat format;
        std::string data;
        std::vector<std::int16_t> expected;
    };
    // 8-bit samples are unsigned around 128 and widen as (byte - 128) * 256: 0x80 gives 0, 0xFF
    // gives 32512, 0x00 gives -32768 and 0x40 gives -16384. That string needs its explicit length
    // because it holds a zero byte.
    const std::vector<Case> cases = {
        {"16-bit mono", {1, 1, 8000, 16}, Samples16({0, 1000, -1000, 32767}), {0, 1000, -1000, 32767}},
        {"16-bit stereo", {1, 2, 4000, 16}, Samples16({1, -1, 2, -2}), {1, -1, 2, -2}},
        {"8-bit mono (unsigned)",
         {1, 1, 2000, 8},
         std::string("\x80\xff\x00\x40", 4),
         {0, 32512, -32768, -16384}},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto clip =
            AudioClip::Load(Write("clip.wav", Wav(c.format, c.data)), "sounds/clip.wav", problem);
        ASSERT_TRUE(clip) << c.label << ": " << problem;
        EXPECT_EQ(clip->name(), "sounds/clip.wav");
        EXPECT_EQ(clip->channels(), c.format.channels) << c.label;
        EXPECT_EQ(clip->frequency(), c.format.frequency) << c.label;
        EXPECT_EQ(clip->samples(), c.expected) << c.label;
        // Samples are interleaved, so they are divided by the channels first: the four stereo
        // values are two frames, or 0.0005 s at 4000 Hz.
        const float frames = static_cast<float>(c.expected.size()) / static_cast<float>(c.format.channels);
        EXPECT_FLOAT_EQ(clip->length(), frames / static_cast<float>(c.format.frequency)) << c.label;
        // The cases all write to the same path and clips are shared by path, so without this the
        // second case would get the first one's clip.
        AudioClip::ClearCache();
    }
}

TEST_F(AudioClipTest, DecodesOggVorbis) {
    // Half a second of two tones at 22050 Hz, encoded once with oggenc.
    const auto file = std::filesystem::path(NIGHTWAKE_SOURCE_DIR) /
                      "tests/fixtures/audio/tone-stereo-22050-half-second.ogg";
    std::string problem;
    const auto clip = AudioClip::Load(file, "tone.ogg", problem);
    ASSERT_TRUE(clip) << problem;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
    std::int16_t loudest = 0;
    for (std::int16_t s : clip->samples()) loudest = std::max<std::int16_t>(loudest, s);
    EXPECT_GT(loudest, 4000) << "the tones were written at an amplitude of 8000";
}

TEST_F(AudioClipTest, BadFilesAreReportedWithTheirPath) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The content picks the decoder, not the extension: text.ogg is reported as a bad WAV file,
    // and only the one starting with "OggS" as bad Vorbis. The six bytes of deep.wav are two whole
    // 24-bit samples, so its depth alone is at fault.
    const std::vector<Case> cases = {
        {"empty.wav", "", "not a WAV file"},
        {"text.ogg", "just some text", "not a WAV file"},
        {"broken.ogg", "OggS and then nothing sensible", "not a readable Ogg Vorbis file"},
        {"float.wav", Wav({3, 1, 8000, 32}, Samples16({0, 0})), "not in PCM format"},
        {"deep.wav", Wav({1, 1, 8000, 24}, "abcdef"), "24-bit samples"},
        {"nodata.wav", Wav({1, 1, 8000, 16}, "", false), "without a data chunk"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto path = Write(c.name, c.bytes);
        EXPECT_FALSE(AudioClip::Load(path, c.name, problem)) << c.name;
        // The message carries the path on disk, not the shorter name given as the second argument.
        EXPECT_THAT(problem, HasSubstr(path.string() + ": ")) << c.name;
        EXPECT_THAT(problem, HasSubstr(c.reason)) << c.name;
    }
    std::string problem;
    EXPECT_FALSE(AudioClip::Load(folder / "missing.wav", "missing.wav", problem));
    EXPECT_EQ(problem, (folder / "missing.wav").string() + ": cannot open the sound file");
}

TEST_F(AudioClipTest, ClipsAreSharedByPathUntilTheCacheIsCleared) {
    const auto path = Write("a.wav", Wav({}, Samples16({1, 2, 3})));
    std::string problem;
    const auto first = AudioClip::Load(path, "a.wav", problem);
    // The extra "." spells the same file differently, so sharing must not depend on the exact text
    // of the path.
    const auto again = AudioClip::Load(folder / "." / "a.wav", "a.wav", problem);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    AudioClip::ClearCache();
    const auto reloaded = AudioClip::Load(path, "a.wav", problem);
    // `first` still keeps the old clip alive, so its address cannot be reused and a different
    // pointer proves a fresh decode.
    EXPECT_NE(first, reloaded);
    EXPECT_EQ(first->samples(), reloaded->samples());
}

}  // namespace
