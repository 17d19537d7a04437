// A skinned mesh drawn on the GPU where its joints put it: the test's strip (tests/support/SkinnedStrip.h)
// with its Root bone moved and its Tip bone turned, drawn by llvmpipe and read back; its shadow falls
// where the pose puts it too, and follows when only the pose changes.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/SkinnedStrip.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr Color kFog{0.1f, 0.2f, 0.5f, 1.0f};

class SkinnedMeshDrawTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        renderer_ = std::make_unique<engine::gl::SceneRenderer>();
        testing_support::SkinnedStrip().Write(folder / "strip.gltf");
    }

    static bool IsStrip(Color pixel) { return pixel.r > 0.6f && pixel.g < 0.25f; }
    static bool IsFog(Color pixel) {
        return std::abs(pixel.r - kFog.r) < 0.02f && std::abs(pixel.g - kFog.g) < 0.02f &&
               std::abs(pixel.b - kFog.b) < 0.02f;
    }
    static Color PixelAt(const engine::gl::Image& image, Vec3 world) {
        const Vec3 pixel = engine::Camera::main()->WorldToScreenPoint(world);
        return image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    testing_support::TempFolder folder;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::gl::SceneRenderer> renderer_;
};

TEST_F(SkinnedMeshDrawTest, TheStripIsDrawnWhereItsBonesPoseIt) {
    auto model = engine::LoadModelFile(folder / "strip.gltf");
    ASSERT_TRUE(model) << model.problem();
    Load([&](engine::Scene& scene) {
        testing_support::AddMainCamera(scene, {0, 1, -6});
        auto& settings = scene.CreateObject("Render Settings").AddComponent<engine::RenderSettings>();
        settings.ambientLight = Color::White();
        settings.fog = true;
        settings.fogColor = kFog;
        settings.fogStartDistance = 0.0f;
        settings.fogEndDistance = 600.0f;
        auto& strip = scene.CreateObject("Monster").AddComponent<engine::SkinnedMeshRenderer>();
        strip.color = {1, 0, 0, 1};
        strip.SetModel(*model, "strip.gltf");
    });
    // Root 1.5 to the right; Tip turned 90 degrees about z, so the top half lies along -x from (1.5, 1).
    scene().Find("Monster/Armature/Root")->transform().SetLocalPosition({1.5f, 0, 0});
    scene()
        .Find("Monster/Armature/Root/Tip")
        ->transform()
        .SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    Frames(1);
    renderer_->Draw(kWidth, kHeight);
    const engine::gl::Image image = engine::gl::ReadFramebuffer(kWidth, kHeight);

    EXPECT_TRUE(IsStrip(PixelAt(image, {1.5f, 0.5f, 0}))) << "the lower half, moved with Root";
    EXPECT_TRUE(IsStrip(PixelAt(image, {0.9f, 1.0f, 0}))) << "the upper half, turned with Tip";
    EXPECT_TRUE(IsFog(PixelAt(image, {0.0f, 0.5f, 0}))) << "nothing left at the rest pose";
    EXPECT_TRUE(IsFog(PixelAt(image, {1.5f, 1.7f, 0}))) << "nor where the unturned top would be";
    EXPECT_EQ(renderer_->lastTriangleCount(), 4);
}

TEST_F(SkinnedMeshDrawTest, TheStripsShadowFallsWhereItsPosePutsIt) {
    auto model = engine::LoadModelFile(folder / "strip.gltf");
    ASSERT_TRUE(model) << model.problem();
    // A spot light at (-2, 1, -4) throws the strip's shadow onto a white wall whose face is at z 1: a point
    // x of the strip (at z 0) shades the wall at x -2 + (x + 2) * 5 / 4, to the right of where the camera
    // sees the strip itself.
    Load([&](engine::Scene& scene) {
        testing_support::AddMainCamera(scene, {0, 1, -6});
        scene.CreateObject("Render Settings").AddComponent<engine::RenderSettings>().ambientLight = {
            0.05f, 0.05f, 0.05f, 1};
        auto& wall = scene.CreateObject("Wall");
        wall.transform().SetPosition({0, 1, 1.1f});
        wall.transform().SetLocalScale({12, 6, 0.2f});
        wall.AddComponent<engine::MeshRenderer>().mesh = "box";
        auto& lamp = scene.CreateObject("Lamp");
        lamp.transform().SetPosition({-2, 1, -4});
        lamp.transform().SetRotation(engine::LookRotation(Vec3(0.5f, 0, 1)));
        auto& light = lamp.AddComponent<engine::Light>();
        light.type = engine::LightType::Spot;
        light.range = 15.0f;
        light.spotAngle = 110.0f;
        light.shadows = true;
        auto& strip = scene.CreateObject("Monster").AddComponent<engine::SkinnedMeshRenderer>();
        strip.color = {1, 0, 0, 1};
        strip.SetModel(*model, "strip.gltf");
    });
    auto shadeOnWall = [](float stripX) { return Vec3(-2.0f + (stripX + 2.0f) * 1.25f, 0.5f, 1.0f); };
    auto wallRed = [&] {
        Frames(1);
        renderer_->Draw(kWidth, kHeight);
        const engine::gl::Image image = engine::gl::ReadFramebuffer(kWidth, kHeight);
        return [image](Vec3 world) { return PixelAt(image, world).r; };
    };
    engine::Transform& root = scene().Find("Monster/Armature/Root")->transform();

    root.SetLocalPosition({1.5f, 0, 0});
    auto posed = wallRed();
    EXPECT_LT(posed(shadeOnWall(1.5f)), 0.12f) << "the posed strip shades the wall";
    EXPECT_GT(posed(shadeOnWall(0.0f)), 0.3f) << "the bind pose casts nothing";

    // Only the pose changes; the object stays where it is.
    root.SetLocalPosition({0.5f, 0, 0});
    auto moved = wallRed();
    EXPECT_LT(moved(shadeOnWall(0.5f)), 0.12f) << "the shadow has followed";
    EXPECT_GT(moved(shadeOnWall(1.5f)), 0.3f) << "and left its last place";
}

}  // namespace
