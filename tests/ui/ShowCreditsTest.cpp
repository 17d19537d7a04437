// A tap on the credits object opens the credits letter, and a later tap leaves it open.

#include "ui/ShowCredits.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

// Sets a camera, an inactive letter and a sign with a box collider in a scene, then drives them
// with pointer presses. SetUp loads the scene and runs one frame before a test may tap. Tap feeds
// the engine's shared input, and the result is read from the letter's active flag alone.
class ShowCreditsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        Load([&](engine::Scene& s) {
            auto& camera = s.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            letter = &s.CreateObject("Credits Letter");
            letter->SetActive(false);
            auto& sign = s.CreateObject("Credits Sign");
            sign.transform().SetPosition({0.0f, 0.0f, 3.0f});
            sign.AddComponent<engine::BoxCollider>();
            sign.AddComponent<game::ShowCredits>().creditsLetter = letter;
        });
        Frames(1);
    }

    // Press and release fall in two separate frames, so a tap is complete when this returns and
    // the next one starts with the pointer up.
    void Tap(engine::Vec2 pixel) {
        engine::Input::BeginFrame();
        engine::Input::PressPointer(pixel);
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::ReleasePointer();
        Frames(1);
    }

    engine::GameObject* letter = nullptr;
};

TEST_F(ShowCreditsTest, ATapOnTheObjectOpensTheLetter) {
    // The sign stands at (0, 0, 3), straight ahead of a camera left in its default pose, so its
    // centre shows at mid-screen.
    const engine::Vec2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    Tap({10.0f, 10.0f});
    EXPECT_FALSE(letter->activeSelf()) << "a tap elsewhere does nothing";
    Tap(centre);
    EXPECT_TRUE(letter->activeSelf());
    Tap(centre);
    EXPECT_TRUE(letter->activeSelf()) << "it never closes the letter";
}

}  // namespace
