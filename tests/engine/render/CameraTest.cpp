// Picking rays and projections agree with each other and with the axis conventions.

#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "tests/support/EngineFixture.h"

namespace {

class CameraTest : public testing_support::EngineFixture {
protected:
    // Builds a scene holding one camera at the given position and Euler degrees. The scene owns
    // the camera, so the reference is good only while that scene is loaded.
    engine::Camera& MakeCamera(engine::Vec3 position, engine::Vec3 euler, const char* tag = "MainCamera") {
        engine::Camera* camera = nullptr;
        Load([&](engine::Scene& s) {
            auto& object = s.CreateObject("Camera");
            object.tag = tag;
            object.transform().SetPosition(position);
            object.transform().SetEulerAngles(euler);
            camera = &object.AddComponent<engine::Camera>();
        });
        return *camera;
    }
};

TEST_F(CameraTest, CentreRayGoesAlongTheCameraForward) {
    // The screen size is global, so each test that works in pixels sets its own.
    engine::Screen::SetSize(1280, 720);
    // A yaw of 90 degrees turns forward from +z to +x. The ray starts on the near plane, hence x =
    // 1 + nearClipPlane.
    engine::Camera& camera = MakeCamera({1, 2, 3}, {0, 90, 0});
    engine::Ray ray = camera.ScreenPointToRay({640, 360});
    EXPECT_NEAR(ray.direction.x, 1.0f, 1e-5f);
    EXPECT_NEAR(ray.direction.y, 0.0f, 1e-5f);
    EXPECT_NEAR(ray.origin.x, 1.0f + camera.nearClipPlane, 1e-5f);
}

TEST_F(CameraTest, PixelOriginIsBottomLeftAndTopRowLooksUp) {
    engine::Screen::SetSize(1280, 720);
    engine::Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
    engine::Ray top = camera.ScreenPointToRay({640, 720});
    // The top edge of a 60-degree vertical view is 30 degrees up.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 1e-3f);
    engine::Ray left = camera.ScreenPointToRay({0, 360});
    EXPECT_LT(left.direction.x, 0.0f);
}

TEST_F(CameraTest, WorldToScreenIsTheInverseOfTheRayAndMatchesTheProjection) {
    engine::Screen::SetSize(800, 600);
    engine::Camera& camera = MakeCamera({0, 1, -5}, {10, 20, 0});
    engine::Vec2 pixel{123.0f, 456.0f};
    engine::Ray ray = camera.ScreenPointToRay(pixel);
    // Every point along the ray projects to the same pixel, so the distance 7 is arbitrary.
    engine::Vec3 point = ray.GetPoint(7.0f);
    engine::Vec3 screen = camera.WorldToScreenPoint(point);
    EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
    EXPECT_NEAR(screen.y, pixel.y, 1e-2f);

    // Dividing by w gives -1..1, which is then scaled to pixels: x = -0.6925 becomes 0.3075 * 0.5
    // * 800 = 123.
    engine::Vec4 clip = camera.projectionMatrix() * camera.viewMatrix() * engine::Vec4(point, 1.0f);
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * 800.0f, pixel.x, 1e-2f);
    EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f * 600.0f, pixel.y, 1e-2f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    engine::Camera& untagged = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    EXPECT_EQ(engine::Camera::main(), nullptr);
    auto& tagged = untagged.gameObject();
    // The tag is changed after loading, so main() has to go by the current tag, and below by the
    // current enabled flag.
    tagged.tag = "MainCamera";
    EXPECT_EQ(engine::Camera::main(), &untagged);
    untagged.enabled = false;
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
