// Letters and labels in six languages: the first enable applies the selected one, a selection revises
// every live text (a letter's at its next opening, a label's at once), and an index outside the six
// changes nothing.

#include "ui/Translation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/registry/ValueCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "player/Interactable.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"
#include "ui/TranslationLetter.h"

namespace {

using game::Translation;
using game::TranslationLetter;
using Language = Translation::Language;

// Gives every text six versions that differ only in a suffix, so a single comparison tells which
// language was put in place. The fixture loads a selector, a letter and a label, and the tests
// switch language through the selector or by writing the static Translation::language before a
// load. That static and the subscriber list outlive a scene, so the order of selecting and loading
// decides what a text shows. The last test starts the whole program twice instead of using the
// fixture.
void SetVersions(TranslationLetter& texts, const std::string& stem) {
    texts.english = stem + " en";
    texts.french = stem + " fr";
    texts.spanish = stem + " es";
    texts.german = stem + " de";
    texts.portuguese = stem + " pt";
    texts.russian = stem + " ru";
}

class TranslationTest : public testing_support::EngineFixture {
protected:
    // The language is static and would carry over from one test to the next, so it is put back to
    // English both before and after each test.
    TranslationTest() { Translation::language = Language::English; }
    ~TranslationTest() override { Translation::language = Language::English; }

    // A letter whose open view shows its text, a label, and the selector.
    void LoadTexts() {
        // Each call replaces the scene and points all the members at the new objects; pointers
        // kept from an earlier load must not be used afterwards.
        Load([&](engine::Scene& s) {
            selector = &s.CreateObject("Languages").AddComponent<Translation>();
            auto& view = s.CreateObject("Letter Text");
            viewText = &view.AddComponent<engine::Text>();
            auto& letterObject = s.CreateObject("Letter");
            letter = &letterObject.AddComponent<game::Interactable>();
            letter->isLetter = true;
            // This text and "scene label" below match none of the versions, so a text that was
            // never translated can be told from one that was.
            letter->message = "scene message";
            letter->letterUI = viewText;
            letterTexts = &letterObject.AddComponent<TranslationLetter>();
            letterTexts->letter = letter;
            SetVersions(*letterTexts, "letter");
            auto& labelObject = s.CreateObject("Label");
            label = &labelObject.AddComponent<engine::Text>();
            label->text = "scene label";
            labelTexts = &labelObject.AddComponent<TranslationLetter>();
            // With rawText set, the version goes straight into the Text component; the letter
            // above leaves it unset and receives its version in the Interactable's message.
            labelTexts->rawText = true;
            labelTexts->text = label;
            SetVersions(*labelTexts, "label");
        });
        Frames(1);
    }

    Translation* selector = nullptr;
    engine::Text* viewText = nullptr;
    game::Interactable* letter = nullptr;
    TranslationLetter* letterTexts = nullptr;
    engine::Text* label = nullptr;
    TranslationLetter* labelTexts = nullptr;
};

TEST_F(TranslationTest, TheFirstEnableAppliesTheSelectedLanguage) {
    struct Case {
        Language language;
        const char* suffix;
    };
    for (const Case& c :
         {Case{Language::English, "en"}, Case{Language::French, "fr"}, Case{Language::Spanish, "es"},
          Case{Language::German, "de"}, Case{Language::Portuguese, "pt"}, Case{Language::Russian, "ru"}}) {
        // The language has to be chosen before the load, because the texts read it when they are
        // first enabled and no selection follows here.
        Translation::language = c.language;
        LoadTexts();
        EXPECT_EQ(letter->message, std::string("letter ") + c.suffix);
        EXPECT_EQ(label->text, std::string("label ") + c.suffix);
    }
}

TEST_F(TranslationTest, ASelectionWithALetterOpenChangesTheLabelAtOnceAndTheLetterForItsNextOpening) {
    LoadTexts();
    // The view is filled by hand, as an opening would do it, so that a later change of the message
    // can be seen not to reach it.
    viewText->text = letter->message;  // the letter is open in English
    selector->SelectLanguage(1);
    EXPECT_EQ(Translation::language, Language::French);
    EXPECT_EQ(label->text, "label fr");
    EXPECT_EQ(letter->message, "letter fr");
    EXPECT_EQ(viewText->text, "letter en") << "the open view is left as it is";
}

TEST_F(TranslationTest, AnIndexOutsideTheSixIsStoredAndChangesNoText) {
    // The valid indices run from 0 to 5, so 6 is the first one above them and -1 the first one
    // below.
    for (int index : {6, -1}) {
        LoadTexts();
        // German is selected first so that the texts hold "de": an invalid index must leave that
        // in place, neither falling back to English nor restoring the scene's text.
        selector->SelectLanguage(3);
        selector->SelectLanguage(index);
        EXPECT_EQ(static_cast<int>(Translation::language), index);
        EXPECT_EQ(label->text, "label de") << index;
        EXPECT_EQ(letter->message, "letter de") << index;
        LoadTexts();  // texts created afterwards keep the scene's
        EXPECT_EQ(label->text, "scene label") << index;
        EXPECT_EQ(letter->message, "scene message") << index;
        // The invalid value is still stored in the static, so it is cleared before the next index
        // gets its own fresh start.
        Translation::language = Language::English;
    }
}

TEST_F(TranslationTest, AnEmptyVersionIsPutInPlaceLikeAnyOther) {
    LoadTexts();
    // Only the Spanish version is emptied, and index 2 selects it; the label must turn blank
    // instead of keeping its English text.
    labelTexts->spanish.clear();
    selector->SelectLanguage(2);
    EXPECT_EQ(label->text, "");
}

TEST_F(TranslationTest, OnlyLiveEnabledTextsAreSubscribed) {
    // The count is compared with this starting value, not with zero, since the list is static and
    // shared by the whole process.
    const std::size_t before = Translation::revise.subscriberCount();
    LoadTexts();
    // The two are the letter's and the label's translations; the selector itself does not
    // subscribe.
    EXPECT_EQ(Translation::revise.subscriberCount(), before + 2);
    // A text on an inactive object never subscribes; its destruction removes nothing.
    auto& dormant = scene().CreateObject("Dormant");
    // The object is made inactive before the component is added, so the component is never
    // enabled, not even for a moment.
    dormant.SetActive(false);
    dormant.AddComponent<TranslationLetter>();
    Frames(1);
    EXPECT_EQ(Translation::revise.subscriberCount(), before + 2);
    // Loading this scene destroys the former one with both its subscribers. The selector member
    // now points to a destroyed component, which is why the next selection looks its target up in
    // the scene.
    Load([](engine::Scene& s) { s.CreateObject("Languages").AddComponent<Translation>(); });
    EXPECT_EQ(Translation::revise.subscriberCount(), before) << "unsubscribed with their scene";
    scene().FindObjectOfType<Translation>()->SelectLanguage(4);  // a scene without texts: only stored
    EXPECT_EQ(Translation::language, Language::Portuguese);
    LoadTexts();
    EXPECT_EQ(label->text, "label pt") << "the next scene follows it";
}

// Only separate processes can show this, because within one process the static language would
// survive from one scene to the next.
TEST(TranslationProcess, EveryLaunchStartsInEnglish) {
    const testing_support::TempFolder folder;
    const std::string fixtures = std::string(NIGHTWAKE_SOURCE_DIR) + "/tests/fixtures/ui/";
    const std::string run =
        "run --headless " + fixtures + "translation.json --frames 4 --store :memory: --dump ";
    // The first run alone is given the input that selects French; the second has the same scene
    // and options, so a language carried over between launches would show in its title.
    const auto first = testing_support::RunNightwake(run + (folder / "first.json").string() + " --input " +
                                                     fixtures + "select_french.json");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto second = testing_support::RunNightwake(run + (folder / "second.json").string());
    ASSERT_EQ(second.exitCode, 0) << second.output;

    auto title = [&](const char* name) {
        std::ifstream in(folder / name);
        const engine::Json dump = engine::Json::parse(in);
        for (const auto& object : dump["objects"]) {
            if (object["path"] == "Title") return object["components"]["Text"]["text"].get<std::string>();
        }
        // A dump without the object gives a text that matches neither expected title, so the
        // comparison fails with a readable message.
        return std::string("no title");
    };
    EXPECT_EQ(title("first.json"), "Réveille-toi");
    EXPECT_EQ(title("second.json"), "Wake up");
}

}  // namespace
