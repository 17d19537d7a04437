// Interfaces laid out for a reference resolution: how much a unit is on each screen, the safe area the
// root is placed in, and a fitted text sized in the same units.

#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::CanvasScaler;
using engine::Rect;
using engine::RectTransform;
using engine::ScreenMatchMode;

// Each test changes the screen, the insets or the scaler and then reads rectangles back, mostly
// without running a frame, so scale factors and rectangles have to be worked out when they are
// asked for. The safe area gives the root its pixels, the scaler turns that size into pixels per
// unit, and the panel is laid out in units and mapped back to pixels. The fitted text is the
// exception: its height is stored, so it needs a rebuild. Screen size and insets are static state
// shared with other tests and have to be put back.
class CanvasScalerTest : public ui_test::UiFixture {
protected:
    // Insets are static and would shift the roots of later tests. This runs before the base
    // destructor, which puts the screen size back.
    ~CanvasScalerTest() override { engine::SafeArea::SetInsets({}); }

    // A root stretched over the safe area, laid out for 1280 x 720, with a 200 x 100 panel at its centre.
    void SetUp() override {
        Load([&](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            root = &canvas.AddComponent<RectTransform>();
            // Anchors at opposite corners with a zero size delta make the root exactly as large as
            // the area it is placed in, so its pixel size is the safe area's.
            root->anchorMin = {0, 0};
            root->anchorMax = {1, 1};
            root->sizeDelta = {0, 0};
            scaler = &canvas.AddComponent<CanvasScaler>();
            panel = &s.CreateObject("Panel", &canvas.transform()).AddComponent<RectTransform>();
            // Anchors, pivot and position keep their defaults, and the expected rectangles below
            // count on these centring the panel.
            panel->sizeDelta = {200, 100};
        });
    }

    RectTransform* root = nullptr;
    CanvasScaler* scaler = nullptr;
    RectTransform* panel = nullptr;
};

// No insets are set here, so the safe area is the whole screen and the ratios come straight from
// the screen size.
TEST_F(CanvasScalerTest, ScaleFactorFollowsTheMatchMode) {
    struct Case {
        const char* label;
        int width, height;
        ScreenMatchMode mode;
        float match;
        float expected;
    };
    // The two ratios are width / 1280 and height / 720. For 2400 x 1080 they are 1.875 and 1.5:
    // Expand takes the smaller, so the whole reference area fits, and Shrink the larger. The half
    // match at 2560 x 720 has ratios 2 and 1 and gives 2^0.5 * 1^0.5 = 1.414, where a plain
    // average would give 1.5.
    const Case cases[] = {
        {"reference screen", 1280, 720, ScreenMatchMode::Expand, 0, 1.0f},
        {"half size", 640, 360, ScreenMatchMode::Expand, 0, 0.5f},
        {"expand, wide phone: the height limits", 2400, 1080, ScreenMatchMode::Expand, 0, 1.5f},
        {"expand, 4:3: the width limits", 800, 600, ScreenMatchMode::Expand, 0, 0.625f},
        {"expand, portrait", 1080, 2400, ScreenMatchMode::Expand, 0, 1080.0f / 1280.0f},
        {"shrink, wide phone: the width covers", 2400, 1080, ScreenMatchMode::Shrink, 0, 1.875f},
        {"match width", 2400, 1080, ScreenMatchMode::MatchWidthOrHeight, 0, 1.875f},
        {"match height", 2400, 1080, ScreenMatchMode::MatchWidthOrHeight, 1, 1.5f},
        {"half match blends on a log scale", 2560, 720, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
         std::sqrt(2.0f)},
        {"a match beyond 1 counts as 1", 2400, 1080, ScreenMatchMode::MatchWidthOrHeight, 3, 1.5f},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.width, c.height);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->scaleFactor(), c.expected, 1e-5f) << c.label;
        // The panel has no scaler of its own, so this value has to come from the root above it.
        EXPECT_NEAR(panel->scaleFactor(), c.expected, 1e-5f) << c.label << ": children use their root's";
    }
}

// At 640 x 360 a unit is half a pixel, so the root is 1280 x 720 units. The panel starts at (1280
// - 200) / 2 = 540 and (720 - 100) / 2 = 310 units, and its screen rectangle is half of each
// number.
TEST_F(CanvasScalerTest, ChildrenAreSizedInReferenceUnits) {
    engine::Screen::SetSize(640, 360);
    EXPECT_EQ(root->screenRect(), (Rect{0, 0, 640, 360}));
    EXPECT_EQ(root->layoutRect(), (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(panel->layoutRect(), (Rect{540, 310, 200, 100}));
    EXPECT_EQ(panel->screenRect(), (Rect{270, 155, 100, 50}));

    // The root is now 1600 x 720 units, wider than the reference. The panel is 300 x 150 pixels
    // and starts at (2400 - 300) / 2 = 1050 and (1080 - 150) / 2 = 465.
    engine::Screen::SetSize(2400, 1080);
    EXPECT_EQ(panel->screenRect(), (Rect{1050, 465, 300, 150})) << "centred, 1.5 pixels a unit";
}

TEST_F(CanvasScalerTest, TheRootIsPlacedInTheSafeArea) {
    engine::Screen::SetSize(2400, 1080);
    // Left and bottom insets move the origin, since y runs upward from the bottom edge. The width
    // ratio, 2280 / 1280 = 1.78, is the larger one and is not used by the default mode.
    engine::SafeArea::SetInsets({.left = 120, .right = 0, .bottom = 60, .top = 0});
    // The safe area is 2280 x 1020: the height limits, 1020 / 720 pixels a unit.
    const float scale = 1020.0f / 720.0f;
    EXPECT_NEAR(scaler->scaleFactor(), scale, 1e-5f);
    // The scale has no exact float value, so going to units and back may lose a little; hence the
    // tolerances here, where the tests above compare exactly.
    const Rect onScreen = root->screenRect();
    EXPECT_NEAR(onScreen.x, 120, 1e-3f);
    EXPECT_NEAR(onScreen.y, 60, 1e-3f);
    EXPECT_NEAR(onScreen.width, 2280, 1e-3f);
    EXPECT_NEAR(onScreen.height, 1020, 1e-3f);
    // A corner button stays clear of the notch.
    panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
    // With anchors and pivot in the bottom-left corner the panel starts where the root does: x is
    // the inset itself, 120 pixels, not scaled, while the width is.
    panel->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(panel->screenRect().x, 120, 1e-3f);
    EXPECT_NEAR(panel->screenRect().width, 200 * scale, 1e-3f);
}

// The insets take 4000 pixels from the fixture's 1000-pixel width. The area's width stops at 0
// instead of going negative, and the scale falls back to 1.
TEST_F(CanvasScalerTest, InsetsLargerThanTheScreenLeaveAnEmptyAreaAndNoScaling) {
    engine::SafeArea::SetInsets({.left = 2000, .right = 2000, .bottom = 0, .top = 0});
    EXPECT_EQ(engine::SafeArea::rect().width, 0.0f);
    EXPECT_EQ(scaler->scaleFactor(), 1.0f) << "no division by an empty area";
}

// The column is the panel's 200 units, so "the cellar is not" (17 glyphs) fills the first line and
// "locked" the second. Measured against the panel's 100 pixels, the same text would break into
// more lines.
TEST_F(CanvasScalerTest, FittedTextIsMeasuredInReferenceUnits) {
    auto& message = scene().CreateObject("Message", &panel->transform());
    auto& rect = message.AddComponent<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    auto& text = message.AddComponent<engine::Text>();
    text.fontSize = 20;
    text.text = "the cellar is not locked";  // two lines at 200 units: 18 glyphs fit
    message.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
    // The size has to be set before the rebuild, so that the fitting is done at the half scale
    // under test.
    engine::Screen::SetSize(640, 360);
    // Starting at the root, the rebuild has to reach the text two levels down.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    EXPECT_FLOAT_EQ(rect.layoutRect().height, 2 * text.lineHeight());
    EXPECT_FLOAT_EQ(rect.screenRect().height, text.lineHeight()) << "half a pixel a unit";
}

}  // namespace
