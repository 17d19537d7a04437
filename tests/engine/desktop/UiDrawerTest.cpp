// The UI drawn over the scene: images, texts with Cyrillic glyphs, canvas-group fading, drawing order,
// hidden on-screen controls, the check of a toggle, and texts measured with the real font.

#include "engine/ui/draw/UiDrawer.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>

#include "engine/input/touch/TouchJoystick.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/GlApi.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class UiDrawerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        drawer_ = std::make_unique<engine::UiDrawer>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        drawer_.reset();
    }

    // An element pinned to the bottom-left corner: its rectangle is `min` to `min + size` in pixels.
    template <class T>
    static T& AddElement(engine::Scene& scene, const char* name, Vec2 min, Vec2 size,
                         engine::Transform* parent = nullptr) {
        auto& object = scene.CreateObject(name, parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.anchorMin = rect.anchorMax = Vec2(0, 0);
        rect.pivot = Vec2(0, 0);
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(min);
        return object.AddComponent<T>();
    }

    engine::gl::Image Draw() {
        Frames(1);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawer_->Draw(kWidth, kHeight, kDt);
        return engine::gl::ReadFramebuffer(kWidth, kHeight);
    }

    // How many pixels of the rectangle are brighter than `threshold` in red.
    static int BrightPixels(const engine::gl::Image& image, Vec2 min, Vec2 size, float threshold = 0.5f) {
        int count = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(min.y + size.y); ++y) {
            for (int x = static_cast<int>(min.x); x < static_cast<int>(min.x + size.x); ++x) {
                if (image.At(x, y).r > threshold) ++count;
            }
        }
        return count;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::UiDrawer> drawer_;
};

TEST_F(UiDrawerTest, ImagesDrawInHierarchyOrderFadedByTheirCanvasGroup) {
    Load([](engine::Scene& scene) {
        AddElement<engine::Image>(scene, "Back", {20, 20}, {100, 100}).color = {1, 0, 0, 1};
        AddElement<engine::Image>(scene, "Front", {70, 70}, {100, 100}).color = {0, 1, 0, 1};
        auto& faded = AddElement<engine::Image>(scene, "Faded", {200, 20}, {50, 50});
        faded.color = {1, 1, 1, 1};
        faded.gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    });
    const engine::gl::Image image = Draw();
    EXPECT_EQ(image.At(30, 30), (Color{1, 0, 0, 1}));
    EXPECT_EQ(image.At(100, 100), (Color{0, 1, 0, 1}));  // the later sibling covers the earlier
    EXPECT_NEAR(image.At(225, 45).r, 0.5f, 0.02f);
    EXPECT_EQ(image.At(5, 5), (Color{0, 0, 0, 1}));
}

TEST_F(UiDrawerTest, SpriteImageShowsItsPictureTheRightWayUp) {
    // Two rows: red on top, green below.
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "red_over_green.png";
    const std::uint8_t pixels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
    ASSERT_NE(stbi_write_png(file.c_str(), 1, 2, 4, pixels, 4), 0);
    Load([&](engine::Scene& scene) {
        AddElement<engine::Image>(scene, "Picture", {100, 100}, {40, 80}).spriteFile = file;
    });
    const engine::gl::Image image = Draw();
    // Near the top and bottom edges: the picture's own rows, nothing bled in from the opposite edge.
    EXPECT_GT(image.At(120, 177).r, 0.95f);
    EXPECT_LT(image.At(120, 177).g, 0.05f);
    EXPECT_GT(image.At(120, 103).g, 0.95f);
    EXPECT_LT(image.At(120, 103).r, 0.05f);
}

TEST_F(UiDrawerTest, TextDrawsCyrillicGlyphsInsideItsRectangle) {
    struct Case {
        const char* text;
        engine::TextAnchor alignment;
        Vec2 inkedHalf;  // the half of the rectangle's width (0 left, 1 right) that holds the glyphs
    };
    const Case cases[] = {
        {"Ж", engine::TextAnchor::MiddleLeft, {0, 1}},
        {"Ж", engine::TextAnchor::MiddleRight, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(c.alignment));
        Load([&](engine::Scene& scene) {
            auto& text = AddElement<engine::Text>(scene, "Caption", {20, 100}, {280, 60});
            text.text = c.text;
            text.fontSize = 40;
            text.color = {1, 0, 0, 1};
            text.alignment = c.alignment;
        });
        const engine::gl::Image image = Draw();
        const int left = BrightPixels(image, {20, 100}, {140, 60});
        const int right = BrightPixels(image, {160, 100}, {140, 60});
        EXPECT_GT(c.inkedHalf.x == 0 ? left : right, 50);
        EXPECT_EQ(c.inkedHalf.x == 0 ? right : left, 0);
        EXPECT_EQ(BrightPixels(image, {0, 0}, {kWidth, 100}), 0);  // nothing below the rectangle
    }
}

TEST_F(UiDrawerTest, TextLinesAreMeasuredWithTheFont) {
    // Narrow glyphs are narrower than wide ones once the real font measures them.
    EXPECT_LT(engine::Text::MeasureLine("iiii", 20), engine::Text::MeasureLine("ШШШШ", 20) * 0.5f);
}

TEST_F(UiDrawerTest, LabelsDrawInTheFrameThatCallsThemOnly) {
    Load([](engine::Scene&) {});
    Frames(1);
    engine::GUI::color = {1, 0, 0, 1};
    engine::GUI::fontSize = 30;
    engine::GUI::Label({40, 120, 200, 40}, "Привет");
    engine::GUI::color = Color::White();
    engine::GUI::fontSize = 14;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    drawer_->Draw(kWidth, kHeight, kDt);
    EXPECT_GT(BrightPixels(engine::gl::ReadFramebuffer(kWidth, kHeight), {40, 120}, {200, 40}), 50);

    EXPECT_EQ(BrightPixels(Draw(), {0, 0}, {kWidth, kHeight}), 0);  // the next frame calls no label
}

TEST_F(UiDrawerTest, LoadingBarIsFilledToTheProgress) {
    Load([](engine::Scene&) {});
    const engine::Rect bar = engine::UiDrawer::LoadingBar(kWidth, kHeight);
    const int y = static_cast<int>(bar.center().y);
    for (float progress : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(progress);
        drawer_->DrawLoading(kWidth, kHeight, progress);
        const engine::gl::Image image = engine::gl::ReadFramebuffer(kWidth, kHeight);
        int filled = 0;
        for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.width); ++x) {
            if (image.At(x, y).r > 0.5f) ++filled;
        }
        EXPECT_NEAR(filled, progress * bar.width, 1.5f);
        EXPECT_EQ(image.At(kWidth / 2, kHeight - 5), (Color{0, 0, 0, 1}));  // the rest is dark
    }
}

TEST_F(UiDrawerTest, HiddenSubtreesAreNotDrawn) {
    Load([](engine::Scene& scene) {
        auto& area = AddElement<engine::Image>(scene, "Move Area", {20, 20}, {100, 100});
        area.color = {1, 0, 0, 1};
        area.gameObject().AddComponent<engine::TouchJoystick>();
        AddElement<engine::Image>(scene, "Knob", {10, 10}, {20, 20}, &area.transform()).color = {1, 0, 0, 1};
    });
    drawer_->isHidden = [](const engine::Graphic& graphic) {
        return graphic.gameObject().GetComponentInParent<engine::TouchJoystick>() != nullptr;
    };
    EXPECT_EQ(BrightPixels(Draw(), {0, 0}, {kWidth, kHeight}), 0);
}

// A toggle that is on shows one check: its own mark where it has one, else a drawn square at its left.
TEST_F(UiDrawerTest, AnOnToggleShowsItsOwnMarkOrElseADrawnCheck) {
    for (const bool ownMark : {false, true}) {
        SCOPED_TRACE(ownMark ? "its own mark" : "no mark of its own");
        Load([ownMark](engine::Scene& scene) {
            auto& background = AddElement<engine::Image>(scene, "Switch", {20, 20}, {200, 40});
            background.color = {0, 0, 0, 1};
            auto& toggle = background.gameObject().AddComponent<engine::Toggle>();
            if (!ownMark) return;
            auto& mark =
                AddElement<engine::Image>(scene, "Mark", {180, 0}, {20, 40}, &background.transform());
            mark.color = {1, 0, 0, 1};
            toggle.graphic = &mark;
        });
        const engine::gl::Image image = Draw();
        // The drawn check is inset within the first 40 pixels; the mark sits at the right end.
        EXPECT_EQ(BrightPixels(image, {20, 20}, {40, 40}) > 0, !ownMark);
        EXPECT_EQ(BrightPixels(image, {200, 20}, {20, 40}) > 0, ownMark);
    }
}

// The control a gamepad's focus is on is framed; the others are not.
TEST_F(UiDrawerTest, TheFocusedControlIsFramed) {
    engine::Button* focused = nullptr;
    Load([&focused](engine::Scene& scene) {
        for (const float x : {20.0f, 180.0f}) {
            auto& image = AddElement<engine::Image>(scene, "Control", {x, 100}, {100, 40});
            image.color = {0, 0, 0, 1};
            focused = &image.gameObject().AddComponent<engine::Button>();
        }
    });
    engine::Selectable::SetFocused(focused);
    const engine::gl::Image image = Draw();
    engine::Selectable::SetFocused(nullptr);
    EXPECT_GT(BrightPixels(image, {176, 96}, {108, 4}), 50) << "a frame along the focused control's edge";
    EXPECT_EQ(BrightPixels(image, {16, 96}, {108, 4}), 0) << "none round the other";
    EXPECT_EQ(BrightPixels(image, {190, 110}, {80, 20}), 0) << "the control itself is not covered";
}

}  // namespace
