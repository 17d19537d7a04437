// The press router, as the window and input scripts use it: the UI is offered a press first, then the
// on-screen controls, then the game.

#include "engine/input/touch/PressRouter.h"

#include <gtest/gtest.h>

#include "engine/input/touch/TouchJoystick.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::PressOwner;
using engine::Vec2;

class PressRouterTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(800, 400);
        Load([this](engine::Scene& scene) {
            // Bottom left a joystick; over its right half a button, drawn later; top right a picture.
            Area(scene, "Move", {0, 0}, {200, 200}).AddComponent<engine::TouchJoystick>();
            auto& button = Area(scene, "Pause", {100, 0}, {100, 100});
            button.AddComponent<engine::Image>();
            pause_ = &button.AddComponent<engine::Button>();
            pause_->onClick.AddListener([this] { ++clicks_; });
            Area(scene, "Sheet", {600, 200}, {200, 200}).AddComponent<engine::Image>();
        });
        Frames(1);
    }

    // A rectangle of `size` pixels whose bottom-left corner is at `corner`.
    static engine::GameObject& Area(engine::Scene& scene, const char* name, Vec2 corner, Vec2 size) {
        auto& object = scene.CreateObject(name);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0, 0);
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(corner);
        return object;
    }

    engine::Button* pause_ = nullptr;
    int clicks_ = 0;
};

TEST_F(PressRouterTest, TheInterfaceComesFirstThenTheControlsThenTheGame) {
    struct Case {
        const char* where;
        Vec2 pixel;
        PressOwner owner;
        int clicks;
    };
    const Case cases[] = {
        {"on the button over the joystick", {150, 50}, PressOwner::Interface, 1},
        {"on the joystick alone", {50, 50}, PressOwner::GameWithoutLook, 1},
        {"on a picture", {700, 300}, PressOwner::GameWithoutLook, 1},
        {"on the scene", {400, 300}, PressOwner::Game, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::RoutePress(c.pixel), c.owner) << c.where;
        EXPECT_EQ(clicks_, c.clicks) << c.where;
    }
    pause_->interactable = false;  // a button that cannot be pressed is a picture
    EXPECT_EQ(engine::RoutePress({150, 50}), PressOwner::GameWithoutLook);
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
