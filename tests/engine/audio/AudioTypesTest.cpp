// Sound sources configured from a scene file, with clips from the content folder.

#include "engine/audio/AudioTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/TypeRegistry.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;

// A mono 16-bit WAV of `frames` silent samples at 1000 Hz.
std::string SilentWav(int frames) {
    // Writes the number least significant byte first, as RIFF wants it: 1000 becomes E8 03 00 00.
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    };
    // Two bytes for each 16-bit sample, so 1500 frames take 3000 bytes.
    const std::string data(static_cast<std::size_t>(frames) * 2, '\0');
    // The fields are PCM, one channel, 1000 frames and 2000 bytes a second, 2 bytes a frame, 16
    // bits. The short strings carry a length because they hold zero bytes, where a plain
    // conversion would stop.
    const std::string format = u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(1000) + u32(2000) +
                               std::string("\x02\x00\x10\x00", 4);
    const std::string body =
        "WAVEfmt " + format + "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

// The content root and the clip cache are shared by the whole process, so the destructor resets
// both. Its body runs before the members are destroyed, so the root is cleared while the folder
// still exists.
class AudioTypesTest : public testing_support::EngineFixture {
protected:
    AudioTypesTest() {
        engine::RegisterAudioTypes(registry);
        std::filesystem::create_directories(content / "sounds");
        std::ofstream(content / "sounds/creak.wav", std::ios::binary) << SilentWav(1500);
        engine::SetContentRoot(content.path());
    }
    ~AudioTypesTest() override {
        engine::SetContentRoot({});
        engine::AudioClip::ClearCache();
    }

    // Puts `source` straight after the component's type, so it must be a bare list of JSON fields
    // without braces around it. The scene comes back unactivated together with the problems found,
    // and a test can look at these without running anything.
    engine::SceneLoader::Build Build(const std::string& source) {
        const std::string text =
            R"({"objects": [{"name": "Door", "components": [{"type": "AudioSource", )" + source + "}]}]}";
        return engine::SceneLoader(registry).BuildJson(Json::parse(text), "level.json", 1);
    }

    testing_support::TempFolder content;
    engine::TypeRegistry registry;
};

TEST_F(AudioTypesTest, ASourceGetsItsClipAndSettingsFromTheFile) {
    auto build = Build(R"("clip": "sounds/creak.wav", "volume": 3, "pitch": 0.5, "loop": true)");
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    // The scene is handed over to the engine here, and only then do scene() and Frames work on it.
    engine_.scenes().Activate(std::move(build.scene));
    auto* source = scene().Find("Door")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source && source->clip);
    EXPECT_EQ(source->clip->name(), "sounds/creak.wav");
    EXPECT_FLOAT_EQ(source->clip->length(), 1.5f);
    EXPECT_EQ(source->volume(), 1.0f) << "clamped as by code";
    EXPECT_TRUE(source->isPlaying()) << "plays on awake by default";
    // 10 * 0.1 s at pitch 0.5 moves the position by 0.5 s, well inside the clip's 1.5 s.
    Frames(10, 0.1f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f) << "1 s at half speed";
}

TEST_F(AudioTypesTest, ClipProblemsNameTheObjectAndField) {
    struct Case {
        const char* clip;
        const char* problem;
    };
    // Paths are taken from the content root. The two that lead out of it are refused for the path
    // itself, whether or not such a file exists.
    const Case cases[] = {
        {"sounds/missing.wav", "cannot open the sound file"},
        {"../outside.wav", "path \"../outside.wav\" leaves the content folder"},
        {"/etc/passwd", "path \"/etc/passwd\" leaves the content folder"},
        {"sounds", "is a directory, not a sound file"},
        {"sounds/fifo.wav", "is a FIFO, not a sound file"},
    };
    // Nothing ever writes to this FIFO, so a loader that simply opened it for reading would wait
    // for ever and the test would hang.
    ASSERT_EQ(mkfifo((content / "sounds/fifo.wav").c_str(), 0600), 0);
    for (const Case& c : cases) {
        auto build = Build(std::string(R"("clip": ")") + c.clip + "\"");
        // One bad field gives exactly one problem, and its text leads from the file to the object,
        // then to the type and field.
        ASSERT_EQ(build.problems.size(), 1u) << c.clip;
        EXPECT_THAT(build.problems[0].ToString(),
                    ::testing::StartsWith("level.json: Door: AudioSource.clip: "));
        EXPECT_THAT(build.problems[0].ToString(), ::testing::HasSubstr(c.problem));
    }
}

TEST_F(AudioTypesTest, PlaybackStateIsReadOnly) {
    // The name is recognised, so the message says the field is read-only instead of unknown.
    auto build = Build(R"("isPlaying": true)");
    ASSERT_EQ(build.problems.size(), 1u);
    EXPECT_EQ(build.problems[0].ToString(), "level.json: Door: AudioSource.isPlaying: is read-only");
}

}  // namespace
