// Every button, switch and slider of the shipped scenes says what it does, with an icon or with words,
// in the chosen language, and no icon is ever drawn larger than its picture, so the drawer only scales
// icons down through their mipmaps and they stay sharp on the largest screen the interface is laid out
// for.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/game/ManorFixture.h"
#include "ui/TranslationLetter.h"

namespace {

using manor_test::ManorFixture;

constexpr int kScenes[] = {0, 1, 2, 3};

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

// An icon on the object itself or on one below it, or a text with words in it below it.
bool ShowsIconOrWords(const engine::GameObject& object) {
    if (const auto* image = object.GetComponent<engine::Image>(); image && !image->spriteFile.empty())
        return true;
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->text.find_first_not_of(" \n") != std::string::npos) {
        return true;
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (ShowsIconOrWords(child->gameObject())) return true;
    }
    return false;
}

void GatherTexts(const engine::GameObject& object, std::vector<const engine::Text*>& texts) {
    if (const auto* text = object.GetComponent<engine::Text>()) texts.push_back(text);
    for (const engine::Transform* child : object.transform().children())
        GatherTexts(child->gameObject(), texts);
}

bool HasLatinLetter(const std::string& words) {
    return std::any_of(words.begin(), words.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

class ShippedButtonsTest : public ManorFixture {
protected:
    ~ShippedButtonsTest() override { engine::Screen::SetSize(1280, 720); }

    template <class T>
    std::vector<T*> All() {
        return scene().FindObjectsOfType<T>(/*includeInactive=*/true);
    }
    std::vector<const engine::GameObject*> Controls() {
        std::vector<const engine::GameObject*> controls;
        for (const auto* button : All<engine::Button>()) controls.push_back(&button->gameObject());
        for (const auto* toggle : All<engine::Toggle>()) controls.push_back(&toggle->gameObject());
        for (const auto* slider : All<engine::Slider>()) controls.push_back(&slider->gameObject());
        return controls;
    }
};

TEST_F(ShippedButtonsTest, EveryButtonSwitchAndSliderShowsAnIconOrWords) {
    for (const int index : kScenes) {
        Open(index);
        Run(0.1f);
        const auto controls = Controls();
        ASSERT_FALSE(controls.empty()) << "scene " << index;
        for (const auto* control : controls) {
            EXPECT_TRUE(ShowsIconOrWords(*control)) << "scene " << index << ": " << PathOf(*control);
        }
    }
}

// Each caption on a control has its versions in the six languages (Russian stands for them: its words
// share no letter with English). The menu is left out: its language selector names each language in
// that language.
TEST_F(ShippedButtonsTest, EveryCaptionOnAControlOfTheGameAndEndScenesIsTranslated) {
    for (const int index : {1, 2, 3}) {
        Open(index);
        std::vector<const engine::Text*> captions;
        for (const auto* control : Controls()) GatherTexts(*control, captions);
        ASSERT_FALSE(captions.empty()) << "scene " << index;
        const auto letters = All<game::TranslationLetter>();
        for (const auto* caption : captions) {
            const auto letter =
                std::find_if(letters.begin(), letters.end(),
                             [&](const game::TranslationLetter* l) { return l->text == caption; });
            const std::string where = "scene " + std::to_string(index) + ": " + PathOf(caption->gameObject());
            if (letter == letters.end()) {
                ADD_FAILURE() << where << " shows \"" << caption->text << "\" in every language";
                continue;
            }
            EXPECT_FALSE((*letter)->russian.empty()) << where;
            EXPECT_FALSE(HasLatinLetter((*letter)->russian)) << where << ": " << (*letter)->russian;
        }
    }
}

TEST_F(ShippedButtonsTest, NoIconIsDrawnLargerThanItsPictureOnTheLargestScreen) {
    engine::Screen::SetSize(2560, 1440);  // twice the reference resolution
    for (const int index : kScenes) {
        Open(index);
        Run(0.1f);
        int icons = 0;
        for (const auto* image : All<engine::Image>()) {
            if (image->spriteFile.empty()) continue;
            ++icons;
            int width = 0;
            int height = 0;
            int channels = 0;
            ASSERT_TRUE(stbi_info(image->spriteFile.c_str(), &width, &height, &channels))
                << image->spriteFile;
            const engine::Rect rect = image->rectTransform()->screenRect();
            const engine::Rect drawn =
                image->preserveAspect ? engine::FitPreservingAspect(rect, width, height) : rect;
            EXPECT_LE(drawn.width, static_cast<float>(width))
                << "scene " << index << ": " << PathOf(image->gameObject());
            EXPECT_LE(drawn.height, static_cast<float>(height))
                << "scene " << index << ": " << PathOf(image->gameObject());
        }
        EXPECT_GT(icons, 0) << "scene " << index << " has its close or settings icon";
    }
}

}  // namespace
