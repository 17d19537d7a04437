// Where anchors, pivots, sizes and positions place an element on the screen.

#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// The inputs of one element together with the rectangle they should give. Place does not check the
// expected rectangle, so tests that make their own comparison leave it empty.
struct Placement {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // on a 1000 x 500 screen
};

class RectTransformTest : public ui_test::UiFixture {
protected:
    // Builds one element from a placement. Without a parent it goes through Load; with one it is
    // added to the current scene, where the parent already is. The parent may be an object that
    // has no rect transform.
    RectTransform& Place(const Placement& p, engine::GameObject* parent = nullptr) {
        RectTransform* rect = nullptr;
        // Sets the outer pointer by reference, so the builder must have run by the time Load
        // returns, or the return below would dereference null.
        auto build = [&](engine::Scene& s) {
            rect = &s.CreateObject(p.label, parent ? &parent->transform() : nullptr)
                        .AddComponent<RectTransform>();
            rect->anchorMin = p.anchorMin;
            rect->anchorMax = p.anchorMax;
            rect->pivot = p.pivot;
            rect->sizeDelta = p.sizeDelta;
            rect->SetAnchoredPosition(p.anchoredPosition);
        };
        if (parent) {
            build(scene());
        } else {
            Load(build);
        }
        return *rect;
    }
};

TEST_F(RectTransformTest, AnchorsPivotSizeAndPositionPlaceTheElement) {
    // The anchors mark out an area of the parent, the size delta is added to that area's size, and
    // the pivot is the point of the element that the position moves. For the inset top-right case
    // the anchor point is (1000, 500), the pivot goes to (990, 490), and taking off the full size
    // gives (890, 440). For the margin case the width is 1000 - 20 = 980, centred, so it starts at
    // 10.
    const Placement cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {450, 225, 100, 50}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {30, -20}, {480, 205, 100, 50}},
        {"bottom left", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {"top right, inset", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {890, 440, 100, 50}},
        {"top-left pivot at the centre",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {100, 50},
         {0, 0},
         {500, 200, 100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {10, 20, 980, 460}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 60}, {0, 0}, {0, 440, 1000, 60}},
        {"right half, shifted", {.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {5, 0}, {505, 0, 500, 500}},
    };
    for (const Placement& p : cases) {
        EXPECT_EQ(Place(p).screenRect(), p.expected) << p.label;
    }
}

TEST_F(RectTransformTest, ChildrenArePlacedInTheirParentsRectangle) {
    RectTransform& panel =
        Place({"panel", {0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 100}, {100, 100, 400, 200}});
    // A size delta of -20 about a centred pivot leaves 10 pixels on each side: 380 x 180, starting
    // at (110, 110).
    RectTransform& fill =
        Place({"fill", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {}}, &panel.gameObject());
    EXPECT_EQ(fill.screenRect(), (Rect{110, 110, 380, 180}));
    // The fill's top-right corner is at (490, 290), so a 30-pixel square hung from it by its own
    // top-right corner starts at (460, 260).
    RectTransform& corner =
        Place({"corner", {1, 1}, {1, 1}, {1, 1}, {30, 30}, {0, 0}, {}}, &fill.gameObject());
    EXPECT_EQ(corner.screenRect(), (Rect{460, 260, 30, 30}));
    EXPECT_EQ(corner.parentRect(), &fill);
    EXPECT_EQ(corner.rect(), (Rect{-30, -30, 30, 30})) << "relative to its own pivot";

    // An object in between without a rect transform is passed over.
    auto& plain = scene().CreateObject("plain", &panel.transform());
    // Stretched with no margin, it matches the panel exactly if the plain object adds nothing of
    // its own.
    RectTransform& inner = Place({"inner", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {}}, &plain);
    EXPECT_EQ(inner.screenRect(), panel.screenRect());
}

TEST_F(RectTransformTest, FollowsTheScreenSizeAndTheTransform) {
    RectTransform& bar = Place({"bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 60}, {0, 0}, {}});
    // The bar is already placed and no frame runs, so the rectangle has to follow the new size
    // when read: the top edge is now 600, less 60 gives 540.
    engine::Screen::SetSize(800, 600);
    EXPECT_EQ(bar.screenRect(), (Rect{0, 540, 800, 60}));
    // The transform's local x and y are the anchored position, so moving the transform moves the
    // element: 540 - 40 = 500.
    bar.transform().SetLocalPosition({0, -40, 3});
    EXPECT_EQ(bar.anchoredPosition(), Vec2(0, -40));
    EXPECT_EQ(bar.screenRect(), (Rect{0, 500, 800, 60}));
    // Sets x and y through the rect transform, which must carry over the z of 3 set above.
    bar.SetAnchoredPosition({5, 0});
    EXPECT_EQ(bar.transform().localPosition().z, 3.0f) << "depth is kept";
}

}  // namespace
