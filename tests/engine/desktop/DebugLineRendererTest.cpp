// The debug view's lines and wire spheres as the scene renderer draws them on llvmpipe: over a uniform
// fog background they change the pixels they cross while DebugDraw is enabled, and nothing otherwise.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/SceneRenderer.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"

namespace {

using engine::Color;
using engine::DebugDraw;
using engine::Vec3;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr Color kFog{0.1f, 0.2f, 0.5f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kTolerance = 2.5f / 255.0f;

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance &&
           std::abs(a.b - b.b) < kTolerance;
}

class DebugLineRendererTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        renderer_ = std::make_unique<engine::gl::SceneRenderer>();
        // Nothing but the fog in view: a camera at (0, 0, -6) looking along +z.
        Load([](engine::Scene& scene) {
            testing_support::AddMainCamera(scene);
            auto& settings = scene.CreateObject("Render Settings").AddComponent<engine::RenderSettings>();
            settings.fog = true;
            settings.fogColor = kFog;
        });
        Frames(1);
    }
    void TearDown() override {
        DebugDraw::enabled = false;
        EngineFixture::TearDown();
    }

    engine::gl::Image Draw() {
        renderer_->Draw(kWidth, kHeight);
        return engine::gl::ReadFramebuffer(kWidth, kHeight);
    }

    // Whether `color` is at the pixel `world` projects to or one of its neighbours: a one-pixel line may
    // fall on either side of a pixel boundary.
    static bool ShownNear(const engine::gl::Image& image, Vec3 world, Color color) {
        const Vec3 pixel = engine::Camera::main()->WorldToScreenPoint(world);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (Near(image.At(static_cast<int>(pixel.x) + dx, static_cast<int>(pixel.y) + dy), color))
                    return true;
            }
        }
        return false;
    }

    static int PixelsNotFog(const engine::gl::Image& image) {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) count += Near(image.At(x, y), kFog) ? 0 : 1;
        }
        return count;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::gl::SceneRenderer> renderer_;
};

TEST_F(DebugLineRendererTest, DisabledDrawsNothing) {
    DebugDraw::Line({-3, 0.5f, 0}, {3, 0.5f, 0}, kRed);
    DebugDraw::WireSphere({0, 0, 0}, 1.0f, kRed);
    EXPECT_EQ(PixelsNotFog(Draw()), 0);
}

TEST_F(DebugLineRendererTest, LineChangesThePixelsItCrossesOnly) {
    DebugDraw::enabled = true;
    DebugDraw::Line({-3, 0.5f, 0}, {3, 0.5f, 0}, kRed);
    const engine::gl::Image image = Draw();
    EXPECT_TRUE(ShownNear(image, {-2, 0.5f, 0}, kRed));
    EXPECT_TRUE(ShownNear(image, {2, 0.5f, 0}, kRed));
    EXPECT_TRUE(Near(image.At(kWidth / 2, kHeight / 4), kFog));
    // A one-pixel line 6 units long, seen from 6 units away: a row of about half the picture's width.
    const int changed = PixelsNotFog(image);
    EXPECT_GT(changed, kWidth / 3);
    EXPECT_LT(changed, kWidth);
}

TEST_F(DebugLineRendererTest, WireSphereIsThreeCirclesOfItsRadius) {
    DebugDraw::enabled = true;
    DebugDraw::WireSphere({0, 0, 0}, 1.5f, kRed);
    const engine::gl::Image image = Draw();
    // The circles about z and x cross the view's centre line 1.5 units out; inside them, fog.
    EXPECT_TRUE(ShownNear(image, {1.5f, 0, 0}, kRed));
    EXPECT_TRUE(ShownNear(image, {-1.5f, 0, 0}, kRed));
    EXPECT_TRUE(ShownNear(image, {0, 1.5f, 0}, kRed));
    EXPECT_TRUE(Near(image.At(kWidth / 2 + 5, kHeight / 2 + 5), kFog));
    EXPECT_FALSE(ShownNear(image, {2.2f, 0, 0}, kRed));
}

TEST_F(DebugLineRendererTest, ShapesLastOneFrame) {
    DebugDraw::enabled = true;
    DebugDraw::Line({-3, 0.5f, 0}, {3, 0.5f, 0}, kRed);
    EXPECT_GT(PixelsNotFog(Draw()), 0);
    Frames(1);
    EXPECT_EQ(PixelsNotFog(Draw()), 0);
}

}  // namespace
