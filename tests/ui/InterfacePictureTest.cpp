// The scaled interface as drawn: at half the reference resolution an image covers a quarter of the
// pixels and a text's glyphs stand half as tall as at the reference; an icon shows its picture, tinted
// where it is opaque and showing what is behind where it is clear, at its own proportions, at any scale.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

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
#include "tests/support/TempFolder.h"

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

struct IconDrawn {
    int tinted;       // pixels of the icon's colour
    int behind;       // pixels of the backdrop inside the icon's rectangle
    int mixed;        // pixels between the two (the edge's blend)
    int outsideTint;  // pixels of the icon's colour outside the picture's own square
};

// A 2:1 picture larger than it is drawn (as the game's icons are), its left half opaque white and its right half clear, as an orange icon kept at its
// proportions in a 200 x 200 square on a blue backdrop: it covers 200 x 100 units in the middle, and
// its left half shows orange, the rest of the square blue.
class IconPictureTest : public testing_support::EngineFixture {
protected:
    ~IconPictureTest() override { engine::Screen::SetSize(1280, 720); }

    IconDrawn DrawAt(int width, int height) {
        const testing_support::TempFolder folder;
        const std::filesystem::path picture = folder / "half.png";
        std::vector<std::uint8_t> rgba(512 * 256 * 4, 255);
        for (int y = 0; y < 256; ++y) {
            for (int x = 256; x < 512; ++x) rgba[(y * 512 + x) * 4 + 3] = 0;
        }
        EXPECT_NE(stbi_write_png(picture.c_str(), 512, 256, 4, rgba.data(), 512 * 4), 0);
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
            auto& backdrop = s.CreateObject("Backdrop", &canvas.transform());
            backdrop.AddComponent<engine::RectTransform>().sizeDelta = {400, 400};
            backdrop.AddComponent<engine::Image>().color = {0, 0, 1, 1};
            auto& button = s.CreateObject("Icon", &canvas.transform());
            button.AddComponent<engine::RectTransform>().sizeDelta = {200, 200};
            auto& icon = button.AddComponent<engine::Image>();
            icon.color = {1, 0.5f, 0, 1};
            icon.spriteFile = picture;
            icon.preserveAspect = true;
        });
        Frames(1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawer->Draw(width, height, kDt);
        const engine::gl::Image image = engine::gl::ReadFramebuffer(width, height);
        engine_.scenes().UnloadCurrent();
        drawer.reset();

        const float scale = static_cast<float>(height) / 720.0f;
        const float side = 200.0f * scale;
        const float left = (static_cast<float>(width) - side) * 0.5f;
        const float bottom = (static_cast<float>(height) - side) * 0.5f;
        IconDrawn drawn{0, 0, 0, 0};
        for (int y = static_cast<int>(bottom); y < static_cast<int>(bottom + side); ++y) {
            const bool inPicture = y >= bottom + side * 0.25f && y < bottom + side * 0.75f;
            for (int x = static_cast<int>(left); x < static_cast<int>(left + side); ++x) {
                const engine::Color c = image.At(x, y);
                const bool orange = c.r > 0.95f && std::abs(c.g - 0.5f) < 0.03f && c.b < 0.05f;
                const bool blue = c.r < 0.05f && c.g < 0.05f && c.b > 0.95f;
                drawn.tinted += orange;
                drawn.behind += blue;
                drawn.mixed += !orange && !blue;
                drawn.outsideTint += orange && !inPicture;
            }
        }
        return drawn;
    }
};

TEST_F(IconPictureTest, AnIconShowsItsTintedPictureOverWhatIsBehindAtEveryScale) {
    for (const auto& [width, height] : {std::pair{640, 360}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const float scale = static_cast<float>(height) / 720.0f;
        const float side = 200.0f * scale;
        const IconDrawn drawn = DrawAt(width, height);
        // The opaque half: a quarter of the square, less at most two blended columns at its clear edge
        // (the picture's rows are side / 2 pixels high).
        EXPECT_NEAR(drawn.tinted, side * side * 0.25f, side + 2.0f);
        EXPECT_NEAR(drawn.behind, side * side * 0.75f, side + 2.0f);
        EXPECT_LE(drawn.mixed, static_cast<int>(side) + 2) << "at most two columns of blend: no blur";
        EXPECT_EQ(drawn.outsideTint, 0) << "kept at its proportions, not stretched over the square";
    }
}

}  // namespace
