// The letter, the pause panel and the menu, laid out for 1280 x 720, keep every control on the screen
// and inside its safe area from 640 x 360 to 2560 x 1440, landscape and portrait, and do not shrink on
// a wide phone.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Rect;

// Loads one interface scene from a fixture file, then changes the screen's size and insets under
// it and reads back the rectangles of its controls. No frame runs between a change and the
// reading, so the tests rely on screenRect giving the layout for the current screen. Sizes and
// insets are in pixels, with y counting up from the bottom. The screen and the safe area are
// global, so the fixture puts them back after each test.
struct ScreenCase {
    int width, height;
    engine::ScreenInsets insets;
};

// SetUp gives each test a freshly loaded scene, and the tests change only the screen around it.
class InterfaceFitTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Only the interface types are registered, so the fixture file cannot use the game's own
        // components; the loader has to know a type before it meets it in the file.
        engine::RegisterUiTypes(registry_);
        const std::filesystem::path file =
            std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/ui/interface.json";
        std::vector<engine::SceneProblem> problems;
        auto built = engine::SceneLoader(registry_).Load(file, "interface.json", 0, problems);
        // A failed load returns nothing, and activating nothing would hide the cause, so the test
        // stops here with the first problem found.
        ASSERT_TRUE(built) << (problems.empty() ? "" : problems.front().ToString());
        engine_.scenes().Activate(std::move(built));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Screen::SetSize(1280, 720);
        engine::SafeArea::SetInsets({});
    }

    // Sets both together, so insets from an earlier case, such as a notch, do not carry over to a
    // screen without any.
    static void Apply(const ScreenCase& screen) {
        engine::Screen::SetSize(screen.width, screen.height);
        engine::SafeArea::SetInsets(screen.insets);
    }

    // The result of Find is used unchecked: the path must name an object in the fixture that has a
    // RectTransform.
    Rect ScreenRectOf(const char* path) {
        return scene().Find(path)->GetComponent<engine::RectTransform>()->screenRect();
    }

    engine::TypeRegistry registry_;
};

bool Inside(const Rect& inner, const Rect& outer) {
    // A control may touch the edge of the area; the slack of a thousandth of a pixel absorbs
    // rounding when the layout is scaled.
    constexpr float kSlack = 1e-3f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

TEST_F(InterfaceFitTest, EveryControlLiesInsideTheSafeArea) {
    const ScreenCase screens[] = {
        {640, 360, {}},
        {800, 600, {}},
        {1280, 720, {}},
        {2400, 1080, {}},
        {2560, 1440, {}},
        {360, 640, {}},
        {1080, 2400, {}},
        {1440, 2560, {}},
        {2400, 1080, {.left = 110, .right = 0, .bottom = 40, .top = 0}},  // a notch and a gesture bar
        {1080, 2400, {.left = 0, .right = 0, .bottom = 60, .top = 130}},
    };
    // Collected once for all the screens, which is sound because the scene is not reloaded between
    // them.
    const auto controls = scene().FindObjectsOfType<engine::Selectable>();
    // Guards the loops below: with no controls found they would check nothing and pass. A control
    // added to the fixture must be counted here too.
    ASSERT_EQ(controls.size(), 11u) << "the fixture's buttons, toggles and slider";
    for (const ScreenCase& screen : screens) {
        Apply(screen);
        const Rect safe = engine::SafeArea::rect();
        for (const engine::Selectable* control : controls) {
            const Rect rect = control->gameObject().GetComponent<engine::RectTransform>()->screenRect();
            EXPECT_TRUE(Inside(rect, safe))
                << control->gameObject().name << " at " << screen.width << "x" << screen.height << ": "
                << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        }
    }
}

// At 2400 x 1080 the height is 1.5 times the reference and the width 1.875 times. Keeping the
// share of the height means a scale of 1.5: the sheet is 840 pixels high, the joystick area 480
// and the quit button 120.
TEST_F(InterfaceFitTest, TheLetterAndTheJoystickKeepTheirShareOfAWidePhone) {
    // Tiny at 2400 x 1080 was the fault: the sheet and the joystick keep the share of the screen's height
    // they have at the reference resolution.
    for (const ScreenCase& screen :
         {ScreenCase{640, 360, {}}, ScreenCase{1280, 720, {}}, ScreenCase{2400, 1080, {}}}) {
        Apply(screen);
        const auto height = static_cast<float>(screen.height);
        EXPECT_FLOAT_EQ(ScreenRectOf("Letter View/Sheet").height / height, 560.0f / 720.0f) << screen.width;
        EXPECT_FLOAT_EQ(ScreenRectOf("Pause Panel/Joystick Area").height / height, 320.0f / 720.0f)
            << screen.width;
        EXPECT_FLOAT_EQ(ScreenRectOf("Pause Panel/Panel/Quit").height / height, 80.0f / 720.0f)
            << screen.width;
    }
}

// This screen is half the reference in both directions, so the button's 80 x 30 pixels are 160 x
// 60 units. It is centred, as 280 + 40 = 320 is half the width, and its top edge at 5 + 30 = 35
// must not rise above the sheet's bottom.
TEST_F(InterfaceFitTest, TheLettersCloseButtonSitsBelowTheSheetAt640x360) {
    Apply({640, 360, {}});
    const Rect sheet = ScreenRectOf("Letter View/Sheet");
    const Rect close = ScreenRectOf("Letter View/Close Button");
    EXPECT_EQ(close, (Rect{280, 5, 80, 30}));
    EXPECT_LE(close.y + close.height, sheet.y + 1e-3f) << "not hidden under the sheet either";
}

}  // namespace
