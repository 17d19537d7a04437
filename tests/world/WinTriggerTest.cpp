// The exit: only the player's body holding the item named "Key" opens the exit door and starts the
// escape, on every such entry; the door consumes the key only when it is the key that door needs.

#include "world/WinTrigger.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/EscapeStarter.h"
#include "engine/store/Store.h"
#include "tests/world/BarrierRig.h"

namespace {

using engine::Vec3;
using world_test::BarrierKind;

constexpr Vec3 kStart{0.0f, 1.0f, -10.0f};
constexpr Vec3 kInExit{0.0f, 1.0f, 0.0f};

// The player's side of the escape as the exit sees it: counts its starts.
class RecordingEscape : public engine::Behaviour, public game::EscapeStarter {
public:
    int starts = 0;
    void StartWin() override { ++starts; }
};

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
            escape = &rig.body->AddComponent<RecordingEscape>();
            if (!GetParam().held.empty()) carried = &rig.AddItem(s, GetParam().held, {-5.0f, 5.0f, 0.0f});
        });
        rig.body->tag = GetParam().tag;
        if (carried) {
            carried->rb->useGravity = false;
            Hold(*carried);
        }
    }

    world_test::BarrierRig exitDoor;
    RecordingEscape* escape = nullptr;
    game::HeldItem* carried = nullptr;
};

TEST_P(WinTriggerTest, OnlyThePlayerWithTheExitKeyOpensTheExitAndEscapes) {
    BuildExit();
    WalkTo(kInExit);
    const bool opened = engine::Store::GetInt(exitDoor.door->saveId, 0) == 1;
    EXPECT_EQ(opened, GetParam().escapes);
    EXPECT_EQ(exitDoor.sound->isPlaying(), GetParam().escapes);
    EXPECT_EQ(escape->starts, GetParam().escapes ? 1 : 0);
    if (carried) {
        EXPECT_EQ(engine::Store::GetInt(carried->id, 0), GetParam().keyConsumed ? 1 : 0);
        EXPECT_EQ(rig.player->heldItem.get() == carried, !GetParam().keyConsumed);
    }
    // Each qualifying entry starts both again, as long as the key is still in hand.
    WalkTo(kStart);
    WalkTo(kInExit);
    const bool stillQualifies = GetParam().escapes && !GetParam().keyConsumed;
    EXPECT_EQ(escape->starts, GetParam().escapes ? (stillQualifies ? 2 : 1) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WinTriggerTest,
    ::testing::Values(ExitEntry{"Player", "Key", "Key", true, true},
                      ExitEntry{"Player", "Key", "Exit Gate Key", true, false},
                      ExitEntry{"Player", "Exit Gate Key", "Exit Gate Key", false, false},
                      ExitEntry{"Player", "", "Key", false, false},
                      ExitEntry{"Untagged", "Key", "Key", false, false}));

}  // namespace
