// A skinned mesh drawn on the GPU where its joints put it: the test's strip (tests/support/SkinnedStrip.h)
// with its Root bone moved and its Tip bone turned, drawn by llvmpipe and read back.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ModelFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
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
        return std::abs(pixel.r - kFog.r) < 0.02f && std::abs(pixel.g - kFog.g) < 0.02f && std::abs(pixel.b - kFog.b) < 0.02f;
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
        auto& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0, 1, -6});
        camera.AddComponent<engine::Camera>();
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
    scene().Find("Monster/Armature/Root/Tip")->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    Frames(1);
    renderer_->Draw(kWidth, kHeight);
    const engine::gl::Image image = engine::gl::ReadFramebuffer(kWidth, kHeight);

    EXPECT_TRUE(IsStrip(PixelAt(image, {1.5f, 0.5f, 0}))) << "the lower half, moved with Root";
    EXPECT_TRUE(IsStrip(PixelAt(image, {0.9f, 1.0f, 0}))) << "the upper half, turned with Tip";
    EXPECT_TRUE(IsFog(PixelAt(image, {0.0f, 0.5f, 0}))) << "nothing left at the rest pose";
    EXPECT_TRUE(IsFog(PixelAt(image, {1.5f, 1.7f, 0}))) << "nor where the unturned top would be";
    EXPECT_EQ(renderer_->lastTriangleCount(), 4);
}

}  // namespace
