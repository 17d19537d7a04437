// The post pass on llvmpipe, over a white wall lit by ambient light alone (so every pixel of the scene has
// the ambient colour): brightness and gamma change it as they should, tone mapping rolls off light above
// white, the vignette darkens the corners, grain changes with the frame count and repeats with it; and
// at a render scale below 1 the scene is drawn small and scaled up while the interface stays sharp.

#include "engine/render/gl/PostPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/window/FramePresenter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"

namespace {

using engine::Color;
using engine::RenderSettings;
using engine::Vec3;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr float kTolerance = 3.0f / 255.0f;

class PostPassTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        renderer_ = std::make_unique<engine::gl::SceneRenderer>();
    }

    // The camera at (0, 0, -6) faces a white wall that fills the view; `configure` sets the settings.
    RenderSettings& Build(float ambient, const std::function<void(RenderSettings&)>& configure) {
        RenderSettings* made = nullptr;
        Load([&](engine::Scene& scene) {
            testing_support::AddMainCamera(scene);
            auto& wall = scene.CreateObject("Wall");
            wall.transform().SetLocalScale({40, 40, 1});
            wall.AddComponent<engine::MeshRenderer>().mesh = "box";
            RenderSettings& settings = scene.CreateObject("Settings").AddComponent<RenderSettings>();
            settings.ambientLight = {ambient, ambient, ambient, 1};
            configure(settings);
            made = &settings;
        });
        return *made;
    }

    engine::gl::Image Draw() {
        Frames(1);
        renderer_->Draw(kWidth, kHeight);
        return engine::gl::ReadFramebuffer(kWidth, kHeight);
    }

    static Color Centre(const engine::gl::Image& image) { return image.At(kWidth / 2, kHeight / 2); }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::gl::SceneRenderer> renderer_;
};

TEST_F(PostPassTest, BrightnessScalesTheLightAndGammaShowsItThroughTheDisplayCurve) {
    struct Case {
        float brightness;
        bool gamma;
        float expected;
    };
    // With gamma correction the ambient 0.3 is decoded to linear light, scaled, and encoded again.
    const auto throughGamma = [](float brightness) { return 0.3f * std::sqrt(brightness); };
    const Case cases[] = {
        {0.5f, false, 0.15f},
        {1.0f, false, 0.3f},
        {2.0f, false, 0.6f},
        {3.0f, false, 0.9f},
        {0.5f, true, throughGamma(0.5f)},
        {1.0f, true, 0.3f},
        {2.0f, true, throughGamma(2.0f)},
        {0.0f, false, 0.0f},
        {-1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brightness " << c.brightness << (c.gamma ? " with gamma" : ""));
        RenderSettings& settings = Build(0.3f, [&](RenderSettings& s) { s.gammaCorrection = c.gamma; });
        settings.SetBrightness(c.brightness);
        EXPECT_FLOAT_EQ(RenderSettings::active().brightness, std::max(c.brightness, 0.0f));
        const Color centre = Centre(Draw());
        EXPECT_NEAR(centre.r, c.expected, kTolerance);
        EXPECT_NEAR(centre.b, c.expected, kTolerance);
    }
}

TEST_F(PostPassTest, ToneMappingRollsOffLightAboveWhiteThatWouldOtherwiseClip) {
    // Ambient 0.5 at brightness 4 is light of 2: clipped to white without tone mapping, below it with.
    for (const bool toneMapping : {false, true}) {
        SCOPED_TRACE(toneMapping ? "tone mapped" : "clipped");
        Build(0.5f, [&](RenderSettings& s) {
            s.brightness = 4.0f;
            s.toneMapping = toneMapping;
        });
        EXPECT_NEAR(Centre(Draw()).g, toneMapping ? 0.915f : 1.0f, kTolerance);
    }
    Build(0.02f, [](RenderSettings& s) { s.toneMapping = true; });
    EXPECT_NEAR(Centre(Draw()).g, 0.015f, kTolerance) << "the dark stays nearly as it was";
}

TEST_F(PostPassTest, TheVignetteDarkensTheCornersAndLeavesTheCentre) {
    for (const bool vignette : {false, true}) {
        SCOPED_TRACE(vignette ? "vignette" : "none");
        Build(0.6f, [&](RenderSettings& s) {
            s.vignette = vignette;
            s.vignetteIntensity = 0.5f;
            s.brightness = 1.0001f;  // the post pass runs in both cases
        });
        const engine::gl::Image image = Draw();
        EXPECT_NEAR(Centre(image).r, 0.6f, kTolerance);
        const float corner = image.At(0, 0).r;
        if (vignette) {
            EXPECT_NEAR(corner, 0.3f, 0.03f);
            EXPECT_LT(image.At(kWidth - 1, kHeight - 1).r, 0.35f);
            const float edge = image.At(2, kHeight / 2).r;  // the middle of the left edge
            EXPECT_LT(edge, Centre(image).r - 0.05f);
            EXPECT_GT(edge, corner + 0.05f);
        } else {
            EXPECT_NEAR(corner, 0.6f, kTolerance);
        }
    }
}

TEST_F(PostPassTest, GrainChangesWithTheFrameCountAndRepeatsWithIt) {
    Build(0.4f, [](RenderSettings& s) {
        s.filmGrain = true;
        s.grainIntensity = 0.05f;
    });
    const engine::gl::Image first = Draw();
    renderer_->Draw(kWidth, kHeight);  // the same frame again
    const engine::gl::Image again = engine::gl::ReadFramebuffer(kWidth, kHeight);
    const engine::gl::Image next = Draw();

    EXPECT_EQ(first.rgba, again.rgba);
    int changed = 0;
    double sum = 0.0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float value = next.At(x, y).r;
            changed += std::abs(value - first.At(x, y).r) > 0.5f / 255.0f;
            sum += value;
            EXPECT_NEAR(value, 0.4f, 0.05f + kTolerance);
        }
    }
    EXPECT_GT(changed, kWidth * kHeight / 2);
    EXPECT_NEAR(sum / (kWidth * kHeight), 0.4, 0.01) << "grain moves colours both ways";
}

TEST_F(PostPassTest, ARenderScaleDrawsTheSceneSmallAndTheInterfaceSharpAtFullSize) {
    // A black box over the left half of the grey wall; a red interface square from pixel (100, 40).
    Build(0.5f, [](RenderSettings& s) { s.renderScale = 0.25f; });
    engine::Scene& scene = this->scene();
    auto& shade = scene.CreateObject("Shade");
    shade.transform().SetPosition({-10.0f, 0, -1});
    shade.transform().SetLocalScale({20, 40, 1});
    shade.AddComponent<engine::MeshRenderer>().color = Color::Black();
    auto& square = scene.CreateObject("Square");
    auto& rect = square.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vec2(0, 0);
    rect.sizeDelta = {30, 30};
    rect.SetAnchoredPosition({100, 40});
    square.AddComponent<engine::Image>().color = {1, 0, 0, 1};

    engine::FramePresenter presenter;
    Frames(1);
    presenter.Draw(kWidth, kHeight, kDt);
    const engine::gl::Image image = engine::gl::ReadFramebuffer(kWidth, kHeight);

    // The interface: full red from its first pixel, the scene's grey from the pixel beside it.
    const int row = 55;
    EXPECT_NEAR(image.At(100, row).r, 1.0f, kTolerance);
    EXPECT_NEAR(image.At(100, row).g, 0.0f, kTolerance);
    EXPECT_NEAR(image.At(99, row).r, 0.5f, kTolerance);
    EXPECT_NEAR(image.At(129, row).r, 1.0f, kTolerance);
    EXPECT_NEAR(image.At(130, row).r, 0.5f, kTolerance);
    // The scene's edge at the middle, scaled up from a quarter of the size: a ramp several pixels wide.
    int between = 0;
    for (int x = kWidth / 2 - 8; x < kWidth / 2 + 8; ++x) {
        const float value = image.At(x, row).r;
        between += value > 0.05f && value < 0.45f;
    }
    EXPECT_GE(between, 2);
    EXPECT_NEAR(image.At(10, row).r, 0.0f, kTolerance);
    EXPECT_FLOAT_EQ(presenter.lastRenderScale(), 0.25f);
}

}  // namespace
