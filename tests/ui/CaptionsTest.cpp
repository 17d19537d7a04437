// Sound captions through the real engine: a captioned source starting shows its caption in the selected
// language for the display's duration, only while the caption setting (kept in the store) is on.

#include <gtest/gtest.h>

#include <string>

#include "app/catalog/AllTypes.h"
#include "core/CaptionSetting.h"
#include "core/MainMenu.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/registry/ValueCodec.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SilentSound.h"
#include "ui/CaptionDisplay.h"
#include "ui/SoundCaption.h"
#include "ui/Translation.h"

namespace {

using game::CaptionDisplay;
using game::CaptionSetting;
using game::SoundCaption;
using game::Translation;
using Language = Translation::Language;

// Plays silent sounds on captioned sources and reads back the text that the caption display
// writes. Build makes one display and one source per key; a test then calls Play or PlayOneShot
// and runs a frame, since the text is checked only after the engine has updated. Two settings
// steer the result: the static language and the caption setting in the store. Captions are off by
// default, so a test that expects text turns them on first.
class CaptionsTest : public testing_support::EngineFixture {
protected:
    // The language is static and outlives a test, so it is set to English on the way in and again
    // on the way out.
    CaptionsTest() { Translation::language = Language::English; }
    ~CaptionsTest() override { Translation::language = Language::English; }

    // The display with its text, and one captioned source per key of `keys`, waiting to be played.
    void Build(std::initializer_list<const char*> keys) {
        // Sources are appended in the order of the keys, so sources[0] plays the first key. The
        // list is not emptied here: a second Build in one test would leave pointers to the earlier
        // scene at its front.
        Load([&](engine::Scene& s) {
            auto& hud = s.CreateObject("Captions");
            text = &hud.AddComponent<engine::Text>();
            display = &hud.AddComponent<CaptionDisplay>();
            display->text = *text;
            display->duration = 2.0f;
            for (const char* key : keys) {
                auto& speaker = s.CreateObject(key);
                sources.push_back(&testing_support::AddSound(speaker));
                // SetKey returns its complaint as text, and an empty string means the key was
                // accepted. The check catches a mistyped key here, before it could show up as a
                // missing caption.
                EXPECT_EQ(speaker.AddComponent<SoundCaption>().SetKey(key), "");
            }
        });
    }

    engine::Text* text = nullptr;
    CaptionDisplay* display = nullptr;
    std::vector<engine::AudioSource*> sources;
};

struct LanguageCase {
    Language language;
    const char* key;
    const char* expected;
};

class CaptionLanguageTest : public CaptionsTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(CaptionLanguageTest, AStartingSoundShowsItsCaptionInTheSelectedLanguage) {
    const LanguageCase& c = GetParam();
    CaptionSetting::Set(true);
    Translation::language = c.language;
    Build({c.key});
    // One frame without any playing, to show that the component's own start does not count as a
    // sound starting.
    Frames(1);
    EXPECT_EQ(text->text, "") << "nothing has played yet";
    sources[0]->Play();
    Frames(1);
    EXPECT_EQ(text->text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CaptionLanguageTest,
    ::testing::Values(LanguageCase{Language::English, "crawling", "[crawling, close]"},
                      LanguageCase{Language::English, "scream", "[a scream upstairs]"},
                      LanguageCase{Language::French, "crawling", "[quelque chose rampe, tout près]"},
                      LanguageCase{Language::Spanish, "door_creak", "[una puerta chirría]"},
                      LanguageCase{Language::German, "chains", "[Ketten rasseln]"},
                      LanguageCase{Language::Portuguese, "scream", "[um grito no andar de cima]"},
                      LanguageCase{Language::Russian, "gate_crash", "[с грохотом распахиваются железные ворота]"}));

TEST_F(CaptionsTest, CaptionsAreOffUntilTurnedOnAndShowNothingThen) {
    EXPECT_FALSE(CaptionSetting::On());
    Build({"crawling"});
    sources[0]->Play();
    // Both ways of starting a sound are tried, because each of them brings up a caption when the
    // setting is on.
    sources[0]->PlayOneShot(testing_support::SilentClip());
    Frames(3);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(display->lineCount(), 0);

    // Turned on mid-scene: the sounds that started while off stay uncaptioned; the next one shows.
    CaptionSetting::Set(true);
    // A frame with the setting on but no new sound: the earlier starts were passed over, not
    // queued for later.
    Frames(1);
    EXPECT_EQ(text->text, "");
    sources[0]->PlayOneShot(testing_support::SilentClip());
    Frames(1);
    EXPECT_EQ(text->text, "[crawling, close]");
}

// Counting frames from the first one run, at 60 a second and 120 frames a caption: crawling shows
// at frame 1 and scream at 62. Crawling restarts at 123, and scream at 154. Crawling therefore
// ends near 243 and scream near 274, which the checks at frames 254 and 284 fall just after.
TEST_F(CaptionsTest, ACaptionClearsAfterItsTimeAndARestartKeepsItOnOneLine) {
    CaptionSetting::Set(true);
    Build({"crawling", "scream"});
    sources[0]->Play();
    Frames(1);
    Frames(60);  // 1 s of the 2 shown
    sources[1]->Play();
    Frames(1);
    EXPECT_EQ(text->text, "[crawling, close]\n[a scream upstairs]");

    Frames(60);  // the first has had its 2 s, the second has 1 s left
    EXPECT_EQ(text->text, "[a scream upstairs]");

    // Playing again while shown starts its time again, on the same single line, now the newest.
    sources[0]->Play();
    Frames(1);
    EXPECT_EQ(text->text, "[a scream upstairs]\n[crawling, close]");
    Frames(30);
    sources[1]->PlayOneShot(testing_support::SilentClip());
    Frames(1);
    // The restarted line moves to the bottom instead of being added again, so the order runs from
    // the oldest start to the newest.
    EXPECT_EQ(text->text, "[crawling, close]\n[a scream upstairs]");
    Frames(100);  // the crawling's 2 s are over; the scream, started again 0.5 s later, has some left
    EXPECT_EQ(text->text, "[a scream upstairs]");
    Frames(30);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(display->lineCount(), 0);
}

TEST_F(CaptionsTest, AFourthCaptionPushesTheOldestOut) {
    CaptionSetting::Set(true);
    Build({"crawling", "scream", "chains", "door_bang"});
    // One frame after each start fixes the order of the lines. The four frames are far shorter
    // than the display's 2 s, so the first line leaves for lack of room, not because its time is
    // up.
    for (engine::AudioSource* source : sources) {
        source->Play();
        Frames(1);
    }
    EXPECT_EQ(display->lineCount(), CaptionDisplay::kMaxLines);
    EXPECT_EQ(text->text, "[a scream upstairs]\n[chains rattle]\n[a door slams]");
}

TEST_F(CaptionsTest, TheSettingIsKeptInTheStoreAndOutlivesClearingTheSavedGame) {
    CaptionSetting::Set(true);
    EXPECT_EQ(engine::Store::GetInt("captions", 0), 1);
    engine::Store::SetInt("lives", 3);
    game::MainMenu::ClearData();
    // The fallback 666 differs from the stored 3, so getting it back proves the entry is gone and
    // not merely unchanged.
    EXPECT_EQ(engine::Store::GetInt("lives", 666), 666) << "progress is cleared";
    EXPECT_TRUE(CaptionSetting::On());

    // The off value is tried as well: a clearing that simply switched captions on would pass the
    // first half and fail here.
    CaptionSetting::Set(false);
    game::MainMenu::ClearData();
    EXPECT_FALSE(CaptionSetting::On());
}

TEST_F(CaptionsTest, ASceneNamingAKeyWithoutCaptionsIsRefused) {
    // Builds a scene from text with the game's full set of registered types, so the key is checked
    // on the same path as for a level file. The key is pasted into the JSON unescaped and must
    // hold no quotes or backslashes.
    const auto build = [](const char* key) {
        const std::string text = std::string(R"({"objects": [{"name": "Radio", "components": [
            {"type": "AudioSource", "playOnAwake": false}, {"type": "SoundCaption", "key": ")") + key + "\"}]}]}";
        return engine::SceneLoader(nightwake::RegisteredTypes()).BuildJson(engine::Json::parse(text), "level.json", 1);
    };
    // The correct key goes through the same JSON first, so the refusal below can only come from
    // the key.
    EXPECT_TRUE(build("radio").problems.empty());
    const auto refused = build("radoi");
    // Stops the test when the list is not exactly one long, since the next check indexes it.
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_EQ(refused.problems[0].ToString(),
              "level.json: Radio: SoundCaption.key: no caption has the key \"radoi\"");
}

}  // namespace
