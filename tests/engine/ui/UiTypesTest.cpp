// UI components configured and wired from a scene file.

#include "engine/ui/UiTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/content/SceneLoader.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;

// A settings panel: the head-bob toggle mirrors itself onto a second toggle, the reset button sets the
// volume slider through its operation.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
   "children": [
     {"name": "Head Bob", "components": [
        {"type": "RectTransform", "anchoredPosition": [10, 20], "sizeDelta": [40, 40]},
        {"type": "Toggle", "isOn": false, "onValueChanged": "Canvas/Mirror#Toggle.SetIsOn"}]},
     {"name": "Mirror", "components": [{"type": "Toggle", "isOn": false}]},
     {"name": "Volume", "components": [
        {"type": "Slider", "value": 50, "maxValue": 100, "wholeNumbers": true}]},
     {"name": "Reset", "components": [
        {"type": "Button", "onClick": ["Canvas/Volume#Slider.SetValue"]}]},
     {"name": "Title", "components": [
        {"type": "Text", "text": "Настройки", "fontSize": 32, "alignment": "MiddleCenter",
         "color": [1, 0, 0, 1], "raycastTarget": false}]}
   ]}
]})";

// Loads small scene texts with the UI types registered and checks both what the loader sets and
// what it reports. Each test calls Build, which yields a scene and a list of problems. A test that
// inspects components first moves the scene into the engine, because Get searches the active
// scene; tests of bad input read the problems alone.
class UiTypesTest : public ui_test::UiFixture {
protected:
    UiTypesTest() { engine::RegisterUiTypes(registry); }

    // "menu.json" is only a label here, since the text comes from memory. It returns as the first
    // part of each problem's text, which the tests match on.
    engine::SceneLoader::Build Build(const char* text) {
        return engine::SceneLoader(registry).BuildJson(Json::parse(text), "menu.json", 0);
    }

    // Activate must have run first, and `path` must name an object of the active scene: the
    // expectation covers the component lookup, not the object lookup.
    template <class T>
    T& Get(const char* path) {
        T* found = scene().Find(path)->GetComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    engine::TypeRegistry registry;
};

TEST_F(UiTypesTest, FieldsAndBindingsComeFromTheFile) {
    auto build = Build(kMenu);
    // Reports each problem as its own failure, so a broken load shows its whole list and not just
    // a count.
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    engine_.scenes().Activate(std::move(build.scene));

    auto& headBob = Get<engine::Toggle>("Canvas/Head Bob");
    auto& mirror = Get<engine::Toggle>("Canvas/Mirror");
    auto& volume = Get<engine::Slider>("Canvas/Volume");
    EXPECT_FALSE(headBob.isOn());
    EXPECT_FALSE(mirror.isOn());
    // The single listener is the binding to the mirror that the file names in "onValueChanged".
    EXPECT_EQ(headBob.onValueChanged.listenerCount(), 1u);
    // The file lists "value" ahead of "maxValue", so 50 must survive whatever the order of the
    // keys.
    EXPECT_FLOAT_EQ(volume.value(), 50.0f) << "the range is set before the value";
    // The rectangle's centre is (510, 270): the anchored position (10, 20) added to (500, 250).
    // Half the size of 40 taken off each axis gives the corner (490, 250).
    EXPECT_EQ(Get<engine::RectTransform>("Canvas/Head Bob").screenRect(), (engine::Rect{490, 250, 40, 40}));
    EXPECT_FLOAT_EQ(Get<engine::CanvasGroup>("Canvas").alpha, 0.5f);
    const auto& title = Get<engine::Text>("Canvas/Title");
    EXPECT_EQ(title.text, "Настройки");
    EXPECT_EQ(title.alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(title.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FALSE(title.raycastTarget);

    headBob.SetIsOn(true);
    EXPECT_TRUE(mirror.isOn()) << "the bound operation received the toggle's value";
    // A click has no value to pass on and the file gives no argument, so the bound SetValue takes
    // the slider from 50 to 0.
    Get<engine::Button>("Canvas/Reset").Click();
    EXPECT_FLOAT_EQ(volume.value(), 0.0f);
}

TEST_F(UiTypesTest, BadValuesAreReportedByField) {
    // Two faults in one object: the loader must go on after the first and list both in component
    // order.
    auto build = Build(R"({"objects": [{"name": "Title", "components": [
        {"type": "Text", "alignment": "Centre"},
        {"type": "Button", "onClick": "Nowhere#Button.Click"}]}]})");
    // Fatal on a mismatch, because the lines below index both entries.
    ASSERT_EQ(build.problems.size(), 2u);
    EXPECT_THAT(build.problems[0].ToString(),
                ::testing::StartsWith("menu.json: Title: Text.alignment: expected one of"));
    EXPECT_THAT(build.problems[1].ToString(), ::testing::StartsWith("menu.json: Title: Button.onClick: "));
}

// A picture the scene names is checked when the scene loads: a good one resolves inside the content
// folder; a missing, odd or damaged one is one problem naming the object, the field and the file.
TEST_F(UiTypesTest, SpriteProblemsNameTheObjectFieldAndFile) {
    const testing_support::TempFolder content;
    // Makes a directory with a picture's name, and with it the "icons" folder that the files below
    // are written into.
    std::filesystem::create_directories(content / "icons/folder.png");
    // A one-pixel picture, and a file that only begins like one.
    const std::uint8_t pixel[4] = {255, 255, 255, 128};
    // The last argument is the row stride: one pixel of four channels is 4 bytes. The function
    // returns 0 on failure.
    ASSERT_NE(stbi_write_png((content / "icons/pause.png").c_str(), 1, 1, 4, pixel, 4), 0);
    testing_support::WriteBytes(content / "icons/damaged.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
    // Opening a pipe for reading blocks until a writer appears, so the loader has to look at the
    // file type before it opens the file, or this test would hang.
    ASSERT_EQ(mkfifo((content / "icons/fifo.png").c_str(), 0600), 0);
    engine::SetContentRoot(content.path());
    // `sprite` is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    auto BuildIcon = [&](const std::string& sprite) {
        return Build(("{\"objects\": [{\"name\": \"Pause Button\", \"components\": [{\"type\": \"Image\", "
                      "\"preserveAspect\": true, \"sprite\": \"" + sprite + "\"}]}]}")
                         .c_str());
    };

    auto good = BuildIcon("icons/pause.png");
    for (const auto& problem : good.problems) ADD_FAILURE() << problem.ToString();
    engine_.scenes().Activate(std::move(good.scene));
    const auto& icon = Get<engine::Image>("Pause Button");
    // `sprite` keeps the text as the scene wrote it, while `spriteFile` holds the path resolved
    // against the content root.
    EXPECT_EQ(icon.sprite, "icons/pause.png");
    EXPECT_EQ(icon.spriteFile, content / "icons/pause.png");
    EXPECT_TRUE(icon.preserveAspect);

    struct Case {
        const char* sprite;
        std::string problem;
    };
    // Each text is matched as a part of the message, so the damaged picture's entry can stop
    // before the reason for the failed read.
    const Case cases[] = {
        {"icons/gone.png", (content / "icons/gone.png").string() + ": no such image file"},
        {"icons/folder.png", (content / "icons/folder.png").string() + ": not a regular file, not an image"},
        {"icons/fifo.png", (content / "icons/fifo.png").string() + ": not a regular file, not an image"},
        {"icons/damaged.png", (content / "icons/damaged.png").string() + ": cannot read image: "},
        {"../pause.png", "leaves the content folder"},
    };
    for (const Case& c : cases) {
        auto build = BuildIcon(c.sprite);
        ASSERT_EQ(build.problems.size(), 1u) << c.sprite;
        EXPECT_THAT(build.problems[0].ToString(), ::testing::StartsWith("menu.json: Pause Button: Image.sprite: "));
        EXPECT_THAT(build.problems[0].ToString(), ::testing::HasSubstr(c.problem));
    }
    // The root is not part of the fixture, so it is cleared here to keep later tests from
    // resolving against the temporary folder.
    engine::SetContentRoot({});
}

}  // namespace
