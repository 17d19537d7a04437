// The exit: only the player's body holding the item named "Key" opens the exit door and starts the
// escape (once: a second entry changes nothing); the door consumes the key only when it is the key that
// door needs.

#include "world/WinTrigger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "tests/world/BarrierRig.h"

namespace {

using engine::Vec3;
using world_test::BarrierKind;

constexpr Vec3 kStart{0.0f, 1.0f, -10.0f};
constexpr Vec3 kInExit{0.0f, 1.0f, 0.0f};

struct ExitEntry {
    std::string tag;
    std::string held;  // the carried item's name, "" for empty hands
    std::string exitDoorKey;
    bool escapes;
    bool keyConsumed;
};
void PrintTo(const ExitEntry& e, std::ostream* os) {
    *os << e.tag << " body holding \"" << e.held << "\" at an exit door opened by \"" << e.exitDoorKey << "\"";
}

class WinTriggerTest : public world_test::WorldFixture, public ::testing::WithParamInterface<ExitEntry> {
protected:
    void BuildExit() {
        Build(kStart, [this](engine::Scene& s) {
            exitDoor.Build(s, BarrierKind::Door, {20.0f, 1.0f, 20.0f}, GetParam().exitDoorKey);
            auto& exit = s.CreateObject("Exit");
            exit.transform().SetPosition(kInExit);
            testing_support::AddBox(exit, Vec3(2.0f)).isTrigger = true;
            exit.AddComponent<game::WinTrigger>().door = *exitDoor.door;
            // The escape's fade darkens this.
            rig.player->blackScreen = s.CreateObject("Black Screen").AddComponent<engine::Image>();
            if (!GetParam().held.empty()) carried = &rig.AddItem(s, GetParam().held, {-5.0f, 5.0f, 0.0f});
        });
        rig.body->tag = GetParam().tag;
        if (carried) {
            carried->rb->useGravity = false;
            Hold(*carried);
        }
    }

    world_test::BarrierRig exitDoor;
    game::HeldItem* carried = nullptr;
};

TEST_P(WinTriggerTest, OnlyThePlayerWithTheExitKeyOpensTheExitAndEscapes) {
    BuildExit();
    WalkTo(kInExit);
    const bool opened = engine::Store::GetInt(exitDoor.door->saveId, 0) == 1;
    EXPECT_EQ(opened, GetParam().escapes);
    EXPECT_EQ(exitDoor.sound->isPlaying(), GetParam().escapes);
    EXPECT_EQ(rig.player->Escaping(), GetParam().escapes);
    if (carried) {
        EXPECT_EQ(engine::Store::GetInt(carried->id, 0), GetParam().keyConsumed ? 1 : 0);
        EXPECT_EQ(rig.player->heldItem.get() == carried, !GetParam().keyConsumed);
    }
    // A second entry changes nothing of the escape: it has begun, or it still cannot begin.
    WalkTo(kStart);
    WalkTo(kInExit);
    EXPECT_EQ(rig.player->Escaping(), GetParam().escapes);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WinTriggerTest,
    ::testing::Values(ExitEntry{"Player", "Key", "Key", true, true},
                      ExitEntry{"Player", "Key", "Exit Gate Key", true, false},
                      ExitEntry{"Player", "Exit Gate Key", "Exit Gate Key", false, false},
                      ExitEntry{"Player", "", "Key", false, false},
                      ExitEntry{"Untagged", "Key", "Key", false, false}));

}  // namespace
