// The look camera's turning and limits, and the floating controls placed under the primary finger.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/MainMenu.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "ui/FirstPersonCamera.h"
#include "ui/FreeMoveInput.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The yaw of a forward direction, degrees from +z toward +x.
float Yaw(Vec3 forward) {
    // With atan2(x, z) a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The result stays
    // within -180 to 180, so a test that turns past 180 degrees would read a wrapped angle.
    return glm::degrees(std::atan2(forward.x, forward.z));
}
// The pitch of a forward direction, degrees downward.
float Pitch(Vec3 forward) {
    // Rounding can leave a unit vector's y slightly outside -1 to 1, where asin returns NaN, so
    // the value is clamped first. A forward with y = -0.5 reads as 30 degrees down.
    return glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
}

// Builds a body that carries the view component with a camera as its child. The two turns are read
// from different transforms: yaw from the body, pitch from the camera.
class FirstPersonCameraTest : public testing_support::EngineFixture {
protected:
    // The clamp flag is set while the scene is being built, before a frame has run. A second call
    // builds another scene and points `camera` at the new child, so read the camera through the
    // member and not through a saved copy.
    game::FirstPersonCamera& LoadView(bool clampYaw) {
        game::FirstPersonCamera* view = nullptr;
        Load([&](engine::Scene& s) {
            auto& body = s.CreateObject("View");
            view = &body.AddComponent<game::FirstPersonCamera>();
            view->clampHorizontalRotation = clampYaw;
            camera = &s.CreateObject("Camera", &body.transform()).transform();
        });
        return *view;
    }
    // Runs `frames` frames with the look axes held at (x, y).
    void Look(int frames, float x, float y) {
        // The axes are written again for each frame by the callback, so the whole run sees a
        // steady deflection.
        Frames(frames, kDt, [&](int) {
            engine::Input::SetAxis("Mouse_X", x);
            engine::Input::SetAxis("Mouse_Y", y);
        });
        // The axes are static state that outlives this call, so they return to zero and a later
        // run of frames does not go on turning.
        engine::Input::SetAxis("Mouse_X", 0);
        engine::Input::SetAxis("Mouse_Y", 0);
    }

    engine::Transform* camera = nullptr;
};

TEST_F(FirstPersonCameraTest, TheYawStopsAtNinetyDegreesOnlyWhenClamped) {
    game::FirstPersonCamera& clamped = LoadView(true);
    // 30 frames ask for 300 degrees and the yaw must stop at 90.
    Look(30, 5.0f, 0.0f);  // 10 degrees a frame
    EXPECT_NEAR(Yaw(clamped.transform().forward()), 90.0f, 1e-3f);
    // Another 300 degrees the other way must end at -90. If the excess of the first run were
    // stored, the sum would be 300 - 300 = 0, so this also shows that the limit applies to the
    // remembered angle: 90 - 300 = -210, held at -90.
    Look(30, -5.0f, 0.0f);
    EXPECT_NEAR(Yaw(clamped.transform().forward()), -90.0f, 1e-3f);

    game::FirstPersonCamera& free = LoadView(false);
    // 12 frames of 10 degrees make 120, which is past the clamped limit yet below the 180 where
    // Yaw() would wrap.
    Look(12, 5.0f, 0.0f);
    EXPECT_NEAR(Yaw(free.transform().forward()), 120.0f, 1e-3f) << "turns freely";
}

TEST_F(FirstPersonCameraTest, ThePitchStopsAtNinetyDegreesAndTurnsOnlyTheCamera) {
    game::FirstPersonCamera& view = LoadView(false);
    Look(3, 0.0f, -5.0f);  // look axis down: the view pitches down 30 degrees
    EXPECT_NEAR(Pitch(camera->forward()), 30.0f, 1e-3f);
    // The body keeps its heading while the camera pitches, so looking down does not tilt the
    // object that carries the view.
    EXPECT_NEAR(Yaw(view.transform().forward()), 0.0f, 1e-3f);
    // 30 + 300 = 330 degrees are asked for and held at 90. The tolerance is wider here because
    // asin is steep near 1, where a tiny rounding in y becomes a much larger error in the angle.
    Look(30, 0.0f, -5.0f);
    EXPECT_NEAR(Pitch(camera->forward()), 90.0f, 1e-2f);
    // 40 frames ask for 400 degrees upward from 90, which is more than the 180 between the two
    // limits, so the view must stop at the upper one.
    Look(40, 0.0f, 5.0f);
    EXPECT_NEAR(Pitch(camera->forward()), -90.0f, 1e-2f);
}

TEST_F(FirstPersonCameraTest, SmoothingEasesTowardTheTarget) {
    game::FirstPersonCamera& view = LoadView(false);
    view.smooth = true;
    // One frame moves the target to 10 degrees. The view itself must have started toward it
    // without arriving.
    Look(1, 5.0f, 0.0f);
    const float eased = Yaw(view.transform().forward());
    EXPECT_GT(eased, 0.0f);
    EXPECT_LT(eased, 10.0f) << "a fraction of smoothTime × frame time of the way";
    // With the axes at zero the view still closes in on 10 degrees, so the input moves a
    // remembered target and the easing goes on after the input ends.
    Look(120, 0.0f, 0.0f);
    EXPECT_NEAR(Yaw(view.transform().forward()), 10.0f, 1e-2f);
}

class FreeMoveInputTest : public testing_support::EngineFixture {
protected:
    // The handedness is a static that tests here switch off. Restoring it in the destructor covers
    // a test that ends early too, so the next one starts with the right-handed layout.
    ~FreeMoveInputTest() override { game::MainMenu::rightLeft = true; }

    void SetUp() override {
        Load([&](engine::Scene& s) {
            auto& camera = s.CreateObject("Main Camera");
            // The areas follow a press only while this camera exists;
            // WithoutAMainCameraNothingMoves destroys it to show that.
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            rightSet = &s.CreateObject("Right Set");
            leftSet = &s.CreateObject("Left Set");
            auto area = [&](const char* name, engine::GameObject& set) {
                auto& rect = s.CreateObject(name, &set.transform()).AddComponent<engine::RectTransform>();
                // Both anchors sit at one point, so sizeDelta is the full size of the area, and
                // the centred pivot is the point that should land under the finger.
                rect.anchorMin = rect.anchorMax = {0, 0};
                rect.pivot = {0.5f, 0.5f};
                rect.sizeDelta = {200, 200};
                // A position no test presses, so Unmoved() can tell an area that was never placed
                // from one that was.
                rect.SetAnchoredPosition({-1000, -1000});
                return &rect;
            };
            // The component sits on its own object, outside both sets, so hiding a set does not
            // stop the component itself.
            input = &s.CreateObject("Controls").AddComponent<game::FreeMoveInput>();
            input->moveInputRight = area("Move Right", *rightSet);
            input->lookInputRight = area("Look Right", *rightSet);
            input->moveInputLeft = area("Move Left", *leftSet);
            input->lookInputLeft = area("Look Left", *leftSet);
        });
        Frames(1);
    }

    // The press and the release fall in separate input frames with one game frame between them.
    // Thus two calls in a row give two distinct presses, not one pointer that is held and dragged.
    void Press(Vec2 pixel) {
        engine::Input::BeginFrame();
        engine::Input::PressPointer(pixel);
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::ReleasePointer();
    }

    // Converts the area back to the pixel its pivot covers. A 200 by 200 area placed for a press
    // at (100, 100) has its minimum at (0, 0), and 0 + 200 * 0.5 gives 100 on both axes.
    static Vec2 PivotOf(const engine::RectTransform& rect) {
        const engine::Rect r = rect.screenRect();
        return r.min() + r.size() * rect.pivot;
    }
    static bool Unmoved(const engine::RectTransform& rect) {
        return rect.anchoredPosition() == Vec2(-1000, -1000);
    }

    engine::GameObject* rightSet = nullptr;
    engine::GameObject* leftSet = nullptr;
    game::FreeMoveInput* input = nullptr;
};

TEST_F(FreeMoveInputTest, EachHalfMovesItsAreaByHandedness) {
    const float w = static_cast<float>(engine::Screen::width());
    // The two points differ in height as well as in side, so an area that took the wrong press
    // fails on either coordinate.
    const Vec2 left(w * 0.25f, 100), right(w * 0.75f, 300);
    Press(left);
    Press(right);
    EXPECT_EQ(PivotOf(*input->moveInputRight), left);
    EXPECT_EQ(PivotOf(*input->lookInputRight), right);
    EXPECT_TRUE(Unmoved(*input->moveInputLeft) && Unmoved(*input->lookInputLeft));

    // The static changes without a reload, so the component must read it at the time of a press.
    game::MainMenu::rightLeft = false;
    Press(left);
    Press(right);
    EXPECT_EQ(PivotOf(*input->lookInputLeft), left) << "the halves swap roles";
    EXPECT_EQ(PivotOf(*input->moveInputLeft), right);
}

TEST_F(FreeMoveInputTest, APressOnTheMiddleMovesNeitherArea) {
    // The exact centre belongs to neither half, so the comparisons on both sides have to be
    // strict.
    Press({engine::Screen::width() * 0.5f, 200});
    EXPECT_TRUE(Unmoved(*input->moveInputRight));
    EXPECT_TRUE(Unmoved(*input->lookInputRight));
}

TEST_F(FreeMoveInputTest, AHiddenParentStopsTheRightSetButNotTheLeft) {
    const Vec2 left(100, 100);
    // Hiding the parents leaves the areas' own active flags on. That is what separates a check of
    // the whole hierarchy from a check of the object alone.
    rightSet->SetActive(false);
    leftSet->SetActive(false);
    Press(left);
    EXPECT_TRUE(Unmoved(*input->moveInputRight));
    game::MainMenu::rightLeft = false;
    Press(left);
    EXPECT_EQ(PivotOf(*input->lookInputLeft), left) << "the left set checks only its areas' own flags";
}

TEST_F(FreeMoveInputTest, OnlyThePressOfThePrimaryPointerMovesAnArea) {
    engine::Input::BeginFrame();
    engine::Input::PressPointer({100, 100});
    Frames(1);
    engine::Input::BeginFrame();
    // The pointer stays down while it moves, so no new press begins and the area must stay where
    // the finger first landed.
    engine::Input::SetPointer({300, 300});  // held and moved
    Frames(2);
    EXPECT_EQ(PivotOf(*input->moveInputRight), Vec2(100, 100));
    // The input state is static, so the pointer is let go and does not stay held after this test.
    engine::Input::ReleasePointer();
}

TEST_F(FreeMoveInputTest, WithoutAMainCameraNothingMoves) {
    scene().Destroy(*scene().Find("Main Camera"));
    // A frame passes after the destruction, so the press meets a scene that has already run
    // without its camera.
    Frames(1);
    Press({100, 100});
    EXPECT_TRUE(Unmoved(*input->moveInputRight));
}

}  // namespace
