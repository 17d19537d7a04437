// Presses hit the topmost raycast target in drawing order and reach the control on or above it.

#include "engine/ui/UiPointer.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::Image;
using engine::UiPress;

// A menu: a full-screen backdrop; a panel with a button (image + label text) in it; a later overlay
// covering the panel's right half.
class UiPointerTest : public ui_test::UiFixture {
protected:
    // Rectangles overlap on purpose. The panel covers (100, 100) to (500, 300), the button inside
    // it (150, 150) to (250, 190), and the overlay everything from x = 300 on. The order in which
    // the objects are made matters, since it is their drawing order.
    void SetUp() override {
        Load([&](engine::Scene& s) {
            backdrop = &Element(s, "Backdrop", {0, 0}, {1000, 500}).gameObject().AddComponent<Image>();
            auto& panel = Element(s, "Panel", {100, 100}, {400, 200}).gameObject();
            panelImage = &panel.AddComponent<Image>();
            auto& buttonObject = Element(s, "Play", {50, 50}, {100, 40}, &panel).gameObject();
            buttonImage = &buttonObject.AddComponent<Image>();
            button = &buttonObject.AddComponent<Button>();
            // The label covers the button completely, so a press on the button lands on the label
            // first.
            label = &Element(s, "Label", {0, 0}, {100, 40}, &buttonObject)
                         .gameObject()
                         .AddComponent<engine::Text>();
            overlay = &Element(s, "Overlay", {300, 0}, {700, 500}).gameObject().AddComponent<Image>();
        });
        button->onClick.AddListener([this] { ++clicks; });
    }

    Image* backdrop = nullptr;
    Image* panelImage = nullptr;
    Image* buttonImage = nullptr;
    Button* button = nullptr;
    engine::Text* label = nullptr;
    Image* overlay = nullptr;
    int clicks = 0;
};

TEST_F(UiPointerTest, TheLastDrawnTargetUnderThePointerIsHit) {
    struct Case {
        engine::Vec2 pixel;
        const engine::Graphic* expected;
    };
    // At (160, 160) four graphics overlap: backdrop, panel, button image and label, and the last
    // drawn wins. At (350, 160) the panel is there too, but the overlay was made later and is
    // drawn over it.
    const Case cases[] = {
        {{20, 20}, backdrop},
        {{120, 120}, panelImage},
        {{160, 160}, label},
        {{350, 160}, overlay},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::UiHitTest(c.pixel), c.expected) << c.pixel.x << ", " << c.pixel.y;
    }
    std::vector<engine::Graphic*> order;
    engine::Graphic::GatherInDrawOrder(order);
    // Parents come before their children, and roots in the order they were made; the hit test
    // looks for the last of these under the pointer.
    EXPECT_EQ(order, (std::vector<engine::Graphic*>{backdrop, panelImage, buttonImage, label, overlay}));
}

TEST_F(UiPointerTest, APressOnTheLabelClicksTheButtonAbove) {
    // The label has no control of its own, so the press climbs to its parent, where the button is.
    EXPECT_EQ(engine::UiPointerDown({160, 160}), UiPress::TakenByControl);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::UiPointerDown({120, 120}), UiPress::OverGraphic) << "the panel is hit, no control";
    EXPECT_EQ(clicks, 1);
}

// A Canvas lifts its subtree over later roots, for drawing and for presses alike; the nearest Canvas
// decides, so one inside a lifted subtree can put part of it back.
TEST_F(UiPointerTest, ACanvasSortingOrderDrawsItsSubtreeOverLaterRoots) {
    // The panel's subtree moves behind the overlay in the list as one block and keeps its inner
    // order. Graphics with no Canvas above them sort as 0.
    panelImage->gameObject().AddComponent<engine::Canvas>().sortingOrder = 1;
    std::vector<engine::Graphic*> order;
    engine::Graphic::GatherInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<engine::Graphic*>{backdrop, overlay, panelImage, buttonImage, label}));
    EXPECT_EQ(engine::UiHitTest({350, 160}), panelImage) << "the lifted panel is over the overlay";
    EXPECT_EQ(engine::UiHitTest({600, 160}), overlay) << "beside the panel the overlay still takes presses";

    // The nearer Canvas replaces the panel's 1 and is not added to it: -1 puts the button and its
    // label before even the backdrop.
    button->gameObject().AddComponent<engine::Canvas>().sortingOrder = -1;
    // The same vector is passed again, so gathering has to replace its contents and not append to
    // them.
    engine::Graphic::GatherInDrawOrder(order);
    EXPECT_EQ(order, (std::vector<engine::Graphic*>{buttonImage, label, backdrop, overlay, panelImage}));
    // The panel image is now the topmost graphic here. The climb goes upward from the panel, so
    // the button, which is its child, is not found.
    EXPECT_EQ(engine::UiPointerDown({160, 160}), UiPress::OverGraphic) << "the button sank below the panel";
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, TargetsThatDoNotBlockRaysLetThePressThrough) {
    label->raycastTarget = false;
    // Dropping the label as a target uncovers the button image right behind it, which would still
    // lead to the button.
    EXPECT_EQ(engine::UiHitTest({160, 160}), buttonImage);
    // The backdrop lies behind everything and would otherwise catch what the panel lets through.
    backdrop->enabled = false;
    // The group sits on the panel but also covers the button and label below it; their own
    // raycastTarget settings do not bring them back.
    panelImage->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(engine::UiHitTest({160, 160}), nullptr) << "the whole panel lets rays through";
    EXPECT_EQ(engine::UiPointerDown({160, 160}), UiPress::Missed);
    // With the overlay gone, nothing at this point takes rays: the panel lets them through and the
    // backdrop is disabled.
    overlay->gameObject().SetActive(false);
    EXPECT_EQ(engine::UiHitTest({350, 160}), nullptr);
}

TEST_F(UiPointerTest, NonInteractableControlsDoNotActAndLeaveThePressToTheGame) {
    struct Case {
        const char* label;
        bool buttonInteractable;
        bool groupInteractable;
        bool buttonEnabled;
        int clicks;
        UiPress press;
    };
    // One condition is switched off at a time, and each is enough to stop the click. The label is
    // still hit, so the result is OverGraphic and not Missed.
    const Case cases[] = {
        {"interactable", true, true, true, 1, UiPress::TakenByControl},
        {"button not interactable", false, true, true, 0, UiPress::OverGraphic},
        {"group not interactable", true, false, true, 0, UiPress::OverGraphic},
        {"button disabled", true, true, false, 0, UiPress::OverGraphic},
    };
    auto& group = panelImage->gameObject().AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        // The counter and all three settings are set again for each case, so nothing carries over
        // from the one before.
        clicks = 0;
        button->interactable = c.buttonInteractable;
        group.interactable = c.groupInteractable;
        button->enabled = c.buttonEnabled;
        EXPECT_EQ(engine::UiPointerDown({160, 160}), c.press) << c.label;
        EXPECT_EQ(clicks, c.clicks) << c.label;
    }
    // The last case left the button disabled and the count at 0, so this one click comes from the
    // direct call.
    button->Click();
    EXPECT_EQ(clicks, 1) << "Click() from code works regardless";
}

TEST_F(UiPointerTest, GroupAlphaMultipliesDownTheTree) {
    auto& outer = panelImage->gameObject().AddComponent<CanvasGroup>();
    auto& inner = button->gameObject().AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    inner.alpha = 0.5f;
    label->color.a = 0.8f;
    // The label's own alpha times both groups above it: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(label->effectiveAlpha(), 0.2f);
    // The inner group is below the panel, so only the outer one counts here.
    EXPECT_FLOAT_EQ(panelImage->effectiveAlpha(), 0.5f);
    outer.alpha = 3.0f;  // read clamped
    // Without the clamp the group would make the panel's alpha 3.
    EXPECT_FLOAT_EQ(panelImage->effectiveAlpha(), 1.0f);
}

}  // namespace
