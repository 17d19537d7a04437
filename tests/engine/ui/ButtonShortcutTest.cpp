// A button's shortcut key clicks it once per press, and only while the button is shown and interactable.

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/touch/ButtonShortcut.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Input;

class ButtonShortcutTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        Input::Reset();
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
    void TearDown() override {
        Input::Reset();
        UiFixture::TearDown();
    }

    // Three frames with `key` pressed in the first and held through the others.
    void PressAndHold(const char* key) {
        Frames(3, kDt, [key](int frame) {
            Input::BeginFrame();
            if (frame == 0) Input::PressKey(key);
        });
        Input::ReleaseKey(key);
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
        PressAndHold(c.key);
        EXPECT_EQ(clicks_, c.clicks);
    }
}

TEST_F(ButtonShortcutTest, AButtonWithoutAShortcutIgnoresEveryKey) {
    shortcut_->key.clear();
    PressAndHold("gamepad y");
    PressAndHold("");
    EXPECT_EQ(clicks_, 0);
}

}  // namespace
