// The scaled interface as drawn: at half the reference resolution an image covers a quarter of the
// pixels and a text's glyphs stand half as tall as at the reference.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/GlApi.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/draw/UiDrawer.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec2;

struct Drawn {
    int imagePixels;  // bright pixels where the red panel is
    int glyphRows;    // rows of the text's rectangle with any bright pixel
};

class InterfacePictureTest : public testing_support::EngineFixture {
protected:
    ~InterfacePictureTest() override { engine::Screen::SetSize(1280, 720); }

    // Draws a 1280 x 720 interface, a red 200 x 100 panel at the centre and an 80-unit "Ж" at the bottom
    // left, on a `width` x `height` window.
    Drawn DrawAt(int width, int height) {
        engine::Screen::SetSize(width, height);
        auto window = testing_support::OpenOffscreenWindow(width, height);
        EXPECT_TRUE(window);
        if (!window) return {};
        auto drawer = std::make_unique<engine::UiDrawer>();
        Load([&](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            auto& root = canvas.AddComponent<engine::RectTransform>();
            root.anchorMin = {0, 0};
            root.anchorMax = {1, 1};
            root.sizeDelta = {0, 0};
            canvas.AddComponent<engine::CanvasScaler>();
            auto& panel = s.CreateObject("Panel", &canvas.transform());
            panel.AddComponent<engine::RectTransform>().sizeDelta = {200, 100};
            panel.AddComponent<engine::Image>().color = {1, 0, 0, 1};
            auto& caption = s.CreateObject("Caption", &canvas.transform());
            auto& rect = caption.AddComponent<engine::RectTransform>();
            rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
            rect.sizeDelta = {300, 120};
            auto& text = caption.AddComponent<engine::Text>();
            text.text = "Ж";
            text.fontSize = 80;
            text.alignment = engine::TextAnchor::MiddleLeft;
        });
        Frames(1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawer->Draw(width, height, kDt);
        const engine::gl::Image image = engine::gl::ReadFramebuffer(width, height);
        const float scale = static_cast<float>(height) / 720.0f;

        Drawn drawn{0, 0};
        for (int y = 0; y < height; ++y) {
            bool glyphRow = false;
            for (int x = 0; x < width; ++x) {
                if (image.At(x, y).r <= 0.5f) continue;
                if (x < 300 * scale && y < 120 * scale) glyphRow = true;
                if (x >= 300 * scale || y >= 120 * scale) ++drawn.imagePixels;
            }
            drawn.glyphRows += glyphRow;
        }
        engine_.scenes().UnloadCurrent();
        drawer.reset();
        return drawn;
    }
};

TEST_F(InterfacePictureTest, HalfTheReferenceResolutionDrawsEverythingAtHalfTheSize) {
    const Drawn reference = DrawAt(1280, 720);
    const Drawn half = DrawAt(640, 360);
    EXPECT_EQ(reference.imagePixels, 200 * 100);
    EXPECT_EQ(half.imagePixels, 100 * 50);
    ASSERT_GT(reference.glyphRows, 40);
    EXPECT_NEAR(half.glyphRows, reference.glyphRows / 2.0, 2.0);
}

}  // namespace
