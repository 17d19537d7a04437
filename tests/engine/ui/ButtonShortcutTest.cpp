// A button's shortcut key clicks it once per press, and only while the button is shown and interactable;
// a press does not go on to click a button it brought up, nor one under a page drawn over it.

#include <gtest/gtest.h>

#include "engine/input/touch/ButtonShortcut.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

class ButtonShortcutTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        Load([this](engine::Scene& scene) {
            panel_ = &Element(scene, "Panel", {0, 0}, {400, 200}).gameObject();
            group_ = &panel_->AddComponent<engine::CanvasGroup>();
            engine::GameObject& close = Element(scene, "Close", {10, 10}, {100, 40}, panel_).gameObject();
            button_ = &close.AddComponent<engine::Button>();
            shortcut_ = &close.AddComponent<engine::ButtonShortcut>();
            shortcut_->key = "gamepad y";
            button_->onClick.AddListener([this] { ++clicks_; });
        });
    }

    engine::GameObject* panel_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::Button* button_ = nullptr;
    engine::ButtonShortcut* shortcut_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ButtonShortcutTest, ClicksOncePerPressOnlyWhileShownAndInteractable) {
    struct Case {
        const char* what;
        const char* key;
        bool panelShown;
        bool buttonInteractable;
        bool groupInteractable;
        int clicks;
    };
    const Case cases[] = {
        {"shown", "gamepad y", true, true, true, 1},
        {"another key", "gamepad b", true, true, true, 0},
        {"its panel hidden", "gamepad y", false, true, true, 0},
        {"not interactable", "gamepad y", true, false, true, 0},
        {"its group not interactable", "gamepad y", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks_ = 0;
        panel_->SetActive(c.panelShown);
        button_->interactable = c.buttonInteractable;
        group_->interactable = c.groupInteractable;
        PressKey(c.key);
        EXPECT_EQ(clicks_, c.clicks);
    }
}

TEST_F(ButtonShortcutTest, AButtonWithoutAShortcutIgnoresEveryKey) {
    shortcut_->key.clear();
    PressKey("gamepad y");
    PressKey("");
    EXPECT_EQ(clicks_, 0);
}

// A pause button and the panel's resume button share a key: one press opens the panel, the next closes it
// (the opener comes first, so the panel's button is updated after it in the same frame).
TEST_F(ButtonShortcutTest, APressDoesNotClickTheButtonItBringsUp) {
    engine::GameObject* panel = nullptr;
    int closes = 0;
    Load([&panel, &closes](engine::Scene& scene) {
        engine::GameObject& opener = Element(scene, "Open", {200, 300}, {100, 40}).gameObject();
        auto& open = opener.AddComponent<engine::Button>();
        opener.AddComponent<engine::ButtonShortcut>().key = "gamepad y";
        panel = &Element(scene, "Panel", {0, 0}, {400, 200}).gameObject();
        engine::GameObject& closer = Element(scene, "Close", {10, 10}, {100, 40}, panel).gameObject();
        auto& close = closer.AddComponent<engine::Button>();
        closer.AddComponent<engine::ButtonShortcut>().key = "gamepad y";
        open.onClick.AddListener([&panel] { panel->SetActive(true); });
        close.onClick.AddListener([&panel, &closes] {
            ++closes;
            panel->SetActive(false);
        });
    });
    // The panel has been shown before, so its button is a started behaviour that this frame's updates reach.
    Frames(1);
    panel->SetActive(false);

    PressKey("gamepad y");
    EXPECT_TRUE(panel->activeSelf()) << "the press opened the panel and left it open";
    EXPECT_EQ(closes, 0);
    PressKey("gamepad y");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->activeSelf()) << "the next press closed it";
}

// A page drawn over the button (the credits over the menu) keeps the key from it, as from the pointer.
TEST_F(ButtonShortcutTest, AButtonUnderAPageIsOutOfItsKeysReach) {
    button_->gameObject().AddComponent<engine::Image>();
    engine::GameObject& page = Element(scene(), "Page", {0, 0}, {400, 200}).gameObject();
    page.AddComponent<engine::Image>();
    PressKey("gamepad y");
    EXPECT_EQ(clicks_, 0);
    page.SetActive(false);
    PressKey("gamepad y");
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
