// Switches: the reach from the main camera, a single use, the fall and the opening 0.4 s later, the
// removal after a restart, and an opening started by a switch, which consumes nothing the player holds.

#include "world/ActivateDoor.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "tests/world/BarrierRig.h"

namespace {

using engine::Vec3;
using world_test::BarrierKind;

// Places a switch straight ahead of the camera and its barrier well off to the side, so the player
// can never open the barrier by walking into it. The tests tap the switch, run frames past its
// delay and read the outcome from the store, the barrier's colliders and the items' references.
// The switch is destroyed in the course of a test, so it is reached through a reference that can
// become empty.
constexpr Vec3 kBody{0.0f, 1.0f, 0.0f};  // the camera sits at the body's centre, facing +z
constexpr float kSwitchSize = 0.2f;
constexpr const char* kKeyId = "Cell Key";

class ActivateDoorTest : public world_test::WorldFixture {
protected:
    // The rig, a barrier aside and a switch `distance` ahead of the camera.
    void BuildSwitch(float distance, BarrierKind kind = BarrierKind::Gate) {
        // The builder captures by value because Restart runs it again after this function has
        // returned, when its parameters no longer exist.
        Build(kBody, [=, this](engine::Scene& s) {
            barrier.Build(s, kind, {10.0f, 1.0f, 10.0f}, kKeyId);
            // The object's name is also the key under which its use is stored, as the reach test
            // reads it.
            auto& lever = s.CreateObject("Lever");
            lever.transform().SetPosition(kBody + Vec3(0.0f, 0.0f, distance));
            // Kinematic keeps the switch hanging in place until it is used; the use turns this off
            // and gravity takes over.
            lever.AddComponent<engine::Rigidbody>().isKinematic = true;
            lever.AddComponent<engine::MeshRenderer>();
            testing_support::AddBox(lever, Vec3(kSwitchSize));
            lever.AddComponent<game::ActivateDoor>();
            leverRef = lever;
            ActivateDoorOf().isGate = kind == BarrierKind::Gate;
            ActivateDoorOf().door = *barrier.door;
            key = &rig.AddItem(s, kKeyId, {-5.0f, 5.0f, 0.0f});
            exitKey = &rig.AddItem(s, "Key", {-6.0f, 5.0f, 0.0f});
            keyRef = *key;
            exitKeyRef = *exitKey;
        });
        // With gravity off, both items stay where they were put, out of the way, until a test puts
        // one in the player's hand.
        for (game::HeldItem* item : {key, exitKey}) item->rb->useGravity = false;
    }
    game::ActivateDoor& ActivateDoorOf() { return *leverRef->GetComponent<game::ActivateDoor>(); }
    // Aims at the middle of the face turned to the camera, half the switch's size in front of its
    // centre: at distance 2 that is z = 1.9. It dereferences leverRef, so the switch must still
    // exist.
    void TapLever() { TapAt(leverRef->transform().position() - Vec3(0.0f, 0.0f, kSwitchSize * 0.5f)); }
    bool Opened() const { return engine::Store::GetInt(barrier.door->saveId, 0) == 1; }

    world_test::BarrierRig barrier;
    engine::Ref<engine::GameObject> leverRef;
    game::HeldItem* key = nullptr;
    game::HeldItem* exitKey = nullptr;
    engine::Ref<game::HeldItem> keyRef;  // empty once an item is destroyed
    engine::Ref<game::HeldItem> exitKeyRef;
};

struct Reach {
    float distance;
    bool used;
};
void PrintTo(const Reach& r, std::ostream* os) { *os << "switch " << r.distance << " from the camera"; }

class ActivateDoorReachTest : public ActivateDoorTest, public ::testing::WithParamInterface<Reach> {};

// At distance 3 the tapped face is only 2.9 away and the switch still refuses, so the reach counts
// to the switch's position and not to the point that was hit.
TEST_P(ActivateDoorReachTest, IsUsedOnlyFromStrictlyCloserThanThreeUnits) {
    BuildSwitch(GetParam().distance);
    TapLever();
    EXPECT_EQ(ActivateDoorOf().activated, GetParam().used);
    // The default passed in comes back only if nothing is stored, so a refused tap is shown to
    // write no value at all, not even 0.
    EXPECT_EQ(engine::Store::GetInt("Lever", 666), GetParam().used ? 1 : 666);
    EXPECT_EQ(leverRef->GetComponent<engine::Rigidbody>()->isKinematic, !GetParam().used);
    Frames(40);
    EXPECT_EQ(Opened(), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Distances, ActivateDoorReachTest,
                         ::testing::Values(Reach{2.9f, true}, Reach{3.0f, false}, Reach{3.5f, false}));

TEST_F(ActivateDoorTest, FallsForFourTenthsOfASecondThenOpensItsBarrierOnceAndVanishes) {
    BuildSwitch(2.0f);
    const float restingHeight = leverRef->transform().position().y;
    TapLever();
    const double usedAt = engine::Time::sceneTimeExact();
    ASSERT_TRUE(ActivateDoorOf().activated);

    // A second tap while it falls is ignored.
    Frames(6);
    // Were this tap accepted, the 0.4 s could start anew or the opening could run twice; the time
    // and sound checks below would show either.
    TapLever();
    float lowest = restingHeight;
    FramesUntil([&] {
        // The switch may already be gone in the frame that opens the barrier, so its height is
        // read only while the reference holds.
        if (leverRef) lowest = leverRef->transform().position().y;
        return Opened();
    }, 60);
    ASSERT_TRUE(Opened());
    EXPECT_LT(lowest, restingHeight - 0.3f);  // it fell under gravity until it went
    // The delay ends in the first frame at or past 0.4 s, so it can be nearly one frame late; the
    // extra half frame covers rounding.
    EXPECT_NEAR(engine::Time::sceneTimeExact() - usedAt, 0.4, 1.5 * kDt);
    EXPECT_TRUE(barrier.chain->activeSelf());
    // The barrier's opening started once: its sound has played on since then.
    const double openedAt = engine::Time::sceneTimeExact();
    Frames(20);
    // A second start would have set the sound back to its beginning, and its time would lag behind
    // the time since the opening.
    EXPECT_NEAR(barrier.sound->time(), engine::Time::sceneTimeExact() - openedAt, 1.5 * kDt);

    EXPECT_FALSE(leverRef);
}

TEST_F(ActivateDoorTest, AfterARestartAUsedSwitchIsGoneAndItsBarrierOpen) {
    BuildSwitch(2.0f);
    TapLever();
    Frames(40);
    ASSERT_TRUE(Opened());

    Restart();
    // The rebuilt scene contains the switch again, so after a restart it exists but is inactive,
    // unlike in the run that used it, where it was destroyed.
    ASSERT_TRUE(leverRef);
    EXPECT_FALSE(leverRef->activeSelf());
    // The barrier was built at height 1 and stands at exactly 3.6 without a frame of movement
    // being run here.
    EXPECT_EQ(barrier.door->transform().position().y, 3.6f);
    EXPECT_TRUE(barrier.LetsThrough());
}

enum class Held { Nothing, TheBarriersKey, TheExitKey };

struct SwitchOpening {
    BarrierKind kind;
    Held held;
};
void PrintTo(const SwitchOpening& o, std::ostream* os) {
    // The entries are indexed by the value of Held and must keep its order.
    const char* held[] = {"nothing", "the barrier's key", "the exit key"};
    *os << "switch opens a " << NameOf(o.kind) << " while the player holds " << held[static_cast<int>(o.held)];
}

class ActivateDoorConsumesNothingTest : public ActivateDoorTest,
                                        public ::testing::WithParamInterface<SwitchOpening> {};

TEST_P(ActivateDoorConsumesNothingTest, TheOpeningLeavesWhateverIsInHand) {
    BuildSwitch(2.0f, GetParam().kind);
    // This must be on for the test to mean anything: with destroyKey off, a key would stay in hand
    // whichever way the barrier was opened.
    ASSERT_TRUE(barrier.door->destroyKey);
    game::HeldItem* carried = GetParam().held == Held::TheBarriersKey ? key
                              : GetParam().held == Held::TheExitKey   ? exitKey
                                                                      : nullptr;
    if (carried) Hold(*carried);
    TapLever();
    Frames(40);

    ASSERT_TRUE(Opened());
    EXPECT_TRUE(barrier.LetsThrough());
    EXPECT_EQ(rig.player->heldItem.get(), carried);
    for (const char* id : {"Cell Key used", "Key used"}) EXPECT_EQ(engine::Store::GetInt(id, 0), 0) << id;
    // A key used at a barrier is destroyed a tenth of a second later, so these frames give a
    // wrongly consumed one time to vanish before the references are checked.
    Frames(10);
    EXPECT_TRUE(keyRef);
    EXPECT_TRUE(exitKeyRef);
}

INSTANTIATE_TEST_SUITE_P(
    HeldItems, ActivateDoorConsumesNothingTest,
    ::testing::Values(SwitchOpening{BarrierKind::Gate, Held::Nothing}, SwitchOpening{BarrierKind::Gate, Held::TheExitKey},
                      SwitchOpening{BarrierKind::Gate, Held::TheBarriersKey},
                      SwitchOpening{BarrierKind::Door, Held::Nothing},
                      SwitchOpening{BarrierKind::Door, Held::TheExitKey}));

}  // namespace
