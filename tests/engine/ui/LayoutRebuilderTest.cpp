// Bringing layout up to date at once: a text fitted to its content gets the height its lines need.

#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ContentSizeFitter;
using engine::FitMode;
using engine::Text;

// A letter view: a 300-pixel-wide column whose text grows downward to fit what it holds.
class LayoutRebuilderTest : public ui_test::UiFixture {
protected:
    // The view is 300 pixels wide and has no scaler above it, so units and pixels are the same
    // throughout these tests.
    void SetUp() override {
        Load([&](engine::Scene& s) {
            auto& view = Element(s, "Letter View", {100, 0}, {300, 500}).gameObject();
            auto& message = s.CreateObject("Message", &view.transform());
            rect = &message.AddComponent<engine::RectTransform>();
            // Both vertical anchors lie on the view's top edge, so sizeDelta.y is the full height,
            // and the pivot at the top makes the text grow downward. The horizontal anchors span
            // the view, so a sizeDelta.x of 0 means exactly its width.
            rect->anchorMin = {0, 1};
            rect->anchorMax = {1, 1};
            rect->pivot = {0.5f, 1};
            rect->sizeDelta = {0, 0};
            text = &message.AddComponent<Text>();
            text->fontSize = 20;
            fitter = &message.AddComponent<ContentSizeFitter>();
            fitter->verticalFit = FitMode::PreferredSize;
        });
    }

    engine::RectTransform* rect = nullptr;
    Text* text = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

TEST_F(LayoutRebuilderTest, FittedTextGetsTheHeightOfItsWrappedLines) {
    // 20-pixel glyphs of 11 pixels: 27 fit on a 300-pixel line.
    struct Case {
        const char* label;
        std::string message;
        int lines;
    };
    // "the door in the cellar is" takes 25 glyphs, 275 pixels; adding "not" would need 29, or 319
    // pixels, so the line breaks before it. The Cyrillic line has 26 characters and fits, but
    // would wrap if its 48 UTF-8 bytes were counted. The overlong word is not split: it stays on
    // one line and "b" goes to the next.
    const Case cases[] = {
        {"empty", "", 0},
        {"one short line", "Dear friend,", 1},
        {"two paragraphs", "Dear friend,\nrun.", 2},
        {"a blank line counts", "a\n\nb", 3},
        {"wrapped at a word", "the door in the cellar is not locked", 2},
        {"a word longer than the line keeps its own", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa b", 2},
        {"Cyrillic letters count once each", "дверь в подвале не заперта", 1},
    };
    for (const Case& c : cases) {
        // The same text object is used throughout, so a rebuild has to shrink the height as well
        // as grow it, as from three lines to two after the blank-line case.
        text->text = c.message;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        EXPECT_FLOAT_EQ(rect->sizeDelta.y, static_cast<float>(c.lines) * text->lineHeight()) << c.label;
        EXPECT_FLOAT_EQ(rect->screenRect().height, rect->sizeDelta.y) << c.label;
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, 0.0f) << c.label << ": the width is left alone";
    }
}

TEST_F(LayoutRebuilderTest, RebuildsFromAnAncestorAndSkipsDisabledFitters) {
    text->text = "one\ntwo\nthree";
    // The parent rect is the letter view, which has no fitter itself; the rebuild has to go down
    // from it to the message.
    auto& view = *rect->parentRect();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 3.0f * text->lineHeight());

    // A disabled fitter leaves the size as it was: the height stays at three lines although the
    // text now has one, and is not reset to 0.
    fitter->enabled = false;
    text->text = "one";
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(view);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 3.0f * text->lineHeight());
}

TEST_F(LayoutRebuilderTest, WithoutARebuildTheSizeCatchesUpAfterLateUpdate) {
    text->text = "one\ntwo";
    // Setting the text alone does not touch the size. Code that needs the new height in the same
    // frame has to force a rebuild.
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 2.0f * text->lineHeight());
}

TEST_F(LayoutRebuilderTest, HorizontalFitUsesTheLongestLine) {
    // The anchors are brought to one point so that sizeDelta.x is the whole width. With the
    // stretched anchors it would be the difference from the view's 300 pixels.
    rect->anchorMin = rect->anchorMax = {0, 1};
    fitter->horizontalFit = FitMode::PreferredSize;
    text->text = "ab\nabcd";
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    // Measured at the same font size as the text, 20; the shorter line "ab" has no influence.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, Text::MeasureLine("abcd", 20));
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 2.0f * text->lineHeight());
}

}  // namespace
