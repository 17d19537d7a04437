// Shadows drawn on llvmpipe: a block between a shadow-casting light and the floor darkens the floor
// under it and not beside it, for each kind of light; a light without shadows casts none; a block out of
// the camera's view still casts its shadow into it; a map is drawn again only when its casters move.

#include "engine/render/gl/ShadowPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/SceneRenderer.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"

namespace {

using engine::Color;
using engine::LightType;
using engine::Vec3;

constexpr int kWidth = 200;
constexpr int kHeight = 150;
// The floor's top face, under the block and beside its shadow.
constexpr Vec3 kUnder{0.0f, -0.9f, 0.0f};
constexpr Vec3 kBeside{3.0f, -0.9f, 0.0f};

class ShadowPassTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        renderer_ = std::make_unique<engine::gl::SceneRenderer>();
    }

    struct Setup {
        LightType type = LightType::Spot;
        bool shadows = true;
        float blockHeight = 1.0f;  // centre of the 1-unit block over the floor's origin
        Vec3 cameraPosition{0, 3, -7};
        float cameraPitch = 20.0f;
    };

    // A 12 x 12 white floor with its top at y -0.9, a white block over its origin, and one light 4 above
    // the origin shining down; dim ambient light, no fog.
    void Build(const Setup& setup) {
        Load([&](engine::Scene& scene) {
            testing_support::AddMainCamera(scene, setup.cameraPosition)
                .transform()
                .SetEulerAngles({setup.cameraPitch, 0, 0});
            scene.CreateObject("Settings").AddComponent<engine::RenderSettings>().ambientLight = {
                0.05f, 0.05f, 0.05f, 1};
            AddBox(scene, "Floor", {0, -1, 0}, {12, 0.2f, 12});
            AddBox(scene, "Block", {0, setup.blockHeight, 0}, Vec3(1));
            auto& lamp = scene.CreateObject("Lamp");
            lamp.transform().SetPosition({0, 4, 0});
            lamp.transform().SetEulerAngles({90, 0, 0});
            auto& light = lamp.AddComponent<engine::Light>();
            light.type = setup.type;
            light.range = 10.0f;
            light.spotAngle = 100.0f;
            light.intensity = setup.type == LightType::Directional ? 0.5f : 1.0f;
            light.shadows = setup.shadows;
        });
    }

    static void AddBox(engine::Scene& scene, const char* name, Vec3 position, Vec3 scale) {
        auto& box = scene.CreateObject(name);
        box.transform().SetPosition(position);
        box.transform().SetLocalScale(scale);
        box.AddComponent<engine::MeshRenderer>().mesh = "box";
    }

    engine::gl::Image Draw() {
        Frames(1);
        renderer_->Draw(kWidth, kHeight);
        return engine::gl::ReadFramebuffer(kWidth, kHeight);
    }

    static float RedAt(const engine::gl::Image& image, Vec3 world) {
        const Vec3 pixel = engine::Camera::main()->WorldToScreenPoint(world);
        EXPECT_GT(pixel.z, 0.0f);
        const int x = std::clamp(static_cast<int>(pixel.x), 0, kWidth - 1);
        const int y = std::clamp(static_cast<int>(pixel.y), 0, kHeight - 1);
        return image.At(x, y).r;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::gl::SceneRenderer> renderer_;
};

TEST_F(ShadowPassTest, ABlockDarkensTheFloorUnderItOnlyWhenItsLightCastsShadows) {
    struct Case {
        const char* name;
        LightType type;
        bool shadows;
    };
    const Case cases[] = {
        {"spot", LightType::Spot, true},
        {"directional", LightType::Directional, true},
        {"point, through its one map toward the view", LightType::Point, true},
        {"spot without shadows", LightType::Spot, false},
        {"directional without shadows", LightType::Directional, false},
        {"point without shadows", LightType::Point, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setup setup;
        setup.type = c.type;
        setup.shadows = c.shadows;
        Build(setup);
        const engine::gl::Image image = Draw();
        const float under = RedAt(image, kUnder);
        const float beside = RedAt(image, kBeside);
        EXPECT_GT(beside, 0.3f) << "beside the shadow the floor is lit";
        if (c.shadows) {
            EXPECT_LT(under, 0.12f) << "ambient light alone under the block";
            EXPECT_EQ(renderer_->lastFrame().shadowCount, 1);
        } else {
            EXPECT_GT(under, 0.4f);
            EXPECT_EQ(renderer_->lastFrame().shadowCount, 0);
        }
    }
}

TEST_F(ShadowPassTest, ABlockOutOfTheCameraViewStillCastsItsShadowIntoIt) {
    // Low and looking down: the block, 2 up, is above the top of the view; the floor under it is seen.
    Setup setup;
    setup.blockHeight = 2.0f;
    setup.cameraPosition = {0, 0.5f, -4};
    setup.cameraPitch = 25.0f;
    Build(setup);
    const engine::gl::Image image = Draw();

    const auto& items = renderer_->lastFrame().items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& item) { return !item.inView; }), 1)
        << "the block is left out of the lit pass";
    EXPECT_LT(RedAt(image, kUnder), 0.12f);
    EXPECT_GT(RedAt(image, kBeside), 0.3f);
}

TEST_F(ShadowPassTest, AStillMapIsKeptAndAMovedCasterDrawsItAgain) {
    Build({});
    Draw();
    EXPECT_EQ(renderer_->lastShadowRedraws(), 1);
    Draw();
    EXPECT_EQ(renderer_->lastShadowRedraws(), 0) << "nothing moved";

    // The block moves 3 to the side: its shadow, cast from the lamp over the origin, falls at 4.9.
    scene().Find("Block")->transform().SetPosition({3, 1, 0});
    const engine::gl::Image image = Draw();
    EXPECT_EQ(renderer_->lastShadowRedraws(), 1);
    EXPECT_LT(RedAt(image, {4.9f, -0.9f, 0}), 0.12f);
    EXPECT_GT(RedAt(image, kUnder), 0.4f);
}

}  // namespace
