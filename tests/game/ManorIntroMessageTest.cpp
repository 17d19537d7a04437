// The intro message of the game scene stays readable when the player opens the pause panel while it
// shows: it draws over the panel, and presses still reach the panel's controls beneath it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/game/ManorFixture.h"

namespace {

using manor_test::kGame;
using manor_test::ManorFixture;

constexpr const char* kMessage = "Player Rig/Player UI/Intro Message";

class ManorIntroMessageTest : public ManorFixture {
protected:
    bool UnderPausePanel(const engine::Graphic& graphic) {
        return &graphic.transform().root() == &Object("Pause Panel").transform();
    }
};

TEST_F(ManorIntroMessageTest, ThePausePanelOpenedDuringTheMessageDoesNotHideIt) {
    Open(kGame);
    Run(5.0f);
    PressUi("Player Rig/Player UI/Pause Button");
    ASSERT_TRUE(Object("Pause Panel").activeSelf());
    ASSERT_TRUE(Object(kMessage).activeInHierarchy()) << "the message still shows";
    const auto& caption = Get<engine::Text>(std::string(kMessage) + "/Caption");
    EXPECT_GT(caption.effectiveAlpha(), 0.9f);

    std::vector<engine::Graphic*> order;
    engine::Graphic::GatherInDrawOrder(order);
    const auto at = std::find(order.begin(), order.end(), &caption);
    ASSERT_NE(at, order.end()) << "the message's text is drawn";
    const auto panelGraphics = std::count_if(order.begin(), order.end(), [&](const engine::Graphic* g) {
        return UnderPausePanel(*g);
    });
    ASSERT_GT(panelGraphics, 0);
    EXPECT_TRUE(std::none_of(at + 1, order.end(), [&](const engine::Graphic* g) { return UnderPausePanel(*g); }))
        << "no graphic of the pause panel draws over the message";

    // The head-bob switch lies under the message's rectangle: the press passes the message to it.
    auto& headBob = Get<engine::Toggle>("Pause Panel/Head Bob");
    ASSERT_TRUE(headBob.isOn());
    PressUi("Pause Panel/Head Bob");
    EXPECT_FALSE(headBob.isOn());
}

}  // namespace
