// Doors and gates: the key check at the detection volume, the key consumed once and destroyed a tenth
// of a second later, the 5 % step and its stops (a gate above 3.6 goes down, a door's stop wraps across
// 0/360), the monster sent only when the movement has finished, the restore after a restart mid-opening,
// and the monster's path through the real navmesh once the barrier's obstacle is off.

#include "world/OpenDoor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "tests/engine/navigation/TestLevel.h"
#include "tests/world/BarrierRig.h"

namespace {

using engine::Vec3;
using world_test::BarrierKind;

constexpr Vec3 kBarrier{0.0f, 1.0f, 0.0f};
constexpr Vec3 kStart{0.0f, 1.0f, -10.0f};
// One unit from the centre, within the sphere's radius of 2, while the body is 0.3 deep and ends
// at z = -0.15.
constexpr Vec3 kAtBarrier{0.0f, 1.0f, -1.0f};  // inside the detection sphere, clear of the barrier's body
constexpr const char* kKeyId = "Cell Key";

// Degrees from `from` to `to` the short way, in [-180, 180].
float ShortTurn(float from, float to) { return std::remainder(to - from, 360.0f); }

class OpenDoorTest : public world_test::WorldFixture {
protected:
    // The rig, a floor, the barrier and, lying aside, the key it needs and another item.
    void BuildBarrier(BarrierKind kind, const std::function<void(game::OpenDoor&)>& configure = {},
                      Vec3 position = kBarrier) {
        // The configure function is copied into the builder along with the other parameters,
        // because Restart calls the builder again after this function has returned.
        Build(kStart, [=, this](engine::Scene& s) {
            auto& floor = s.CreateObject("Floor");
            floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
            testing_support::AddBox(floor, Vec3(40.0f, 1.0f, 40.0f));
            barrier.Build(s, kind, position, kKeyId);
            // Runs after the rig has set its own values, so a test can override any of them, and
            // again on each restart.
            if (configure) configure(*barrier.door);
            key = &rig.AddItem(s, kKeyId, {5.0f, 0.1f, -10.0f});
            keyRef = *key;
            spare = &rig.AddItem(s, kKeyId, {7.0f, 0.1f, -10.0f});
            // The spare shares the key's name, which is what the barrier asks for, but needs ids
            // of its own so that using the key does not mark the spare as used.
            spare->id = "spare used";
            spare->id2 = "spare carried";
            spoon = &rig.AddItem(s, "Rusty Spoon", {6.0f, 0.1f, -10.0f});
            monster = &s.CreateObject("Monster").AddComponent<world_test::StandInMonster>();
        });
    }
    bool Opened() const { return engine::Store::GetInt(barrier.door->saveId, 0) == 1; }

    world_test::BarrierRig barrier;
    game::HeldItem* key = nullptr;
    engine::Ref<game::HeldItem> keyRef;  // empty once the used key is destroyed
    game::HeldItem* spare = nullptr;     // a second key of the same name
    game::HeldItem* spoon = nullptr;
    world_test::StandInMonster* monster = nullptr;
};

enum class Held { Nothing, TheKey, AnotherItem };

struct Entry {
    BarrierKind kind;
    Held held;
    bool opens;
};
void PrintTo(const Entry& e, std::ostream* os) {
    const char* held[] = {"nothing", "the key", "another item"};
    *os << NameOf(e.kind) << " entered holding " << held[static_cast<int>(e.held)];
}

class OpenDoorEntryTest : public OpenDoorTest, public ::testing::WithParamInterface<Entry> {};

// One entry is checked from all sides: the stored flag, the colliders and obstacle, and the sound
// must agree on whether it opened. A refusal must also leave the item in hand and unmarked in the
// store.
TEST_P(OpenDoorEntryTest, OpensOnlyForTheMatchingKeyAndLeavesAnyOtherItemInHand) {
    BuildBarrier(GetParam().kind);
    game::HeldItem* carried = GetParam().held == Held::TheKey        ? key
                              : GetParam().held == Held::AnotherItem ? spoon
                                                                     : nullptr;
    if (carried) Hold(*carried);
    WalkTo(kAtBarrier);

    EXPECT_EQ(Opened(), GetParam().opens);
    EXPECT_EQ(barrier.LetsThrough(), GetParam().opens);
    EXPECT_EQ(barrier.sound->isPlaying(), GetParam().opens);
    if (!GetParam().opens) {
        EXPECT_EQ(rig.player->heldItem.get(), carried);
        // With empty hands there is no item whose id could be looked up.
        if (carried) {
            EXPECT_EQ(engine::Store::GetInt(carried->id, 0), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeldItems, OpenDoorEntryTest,
                         ::testing::Values(Entry{BarrierKind::Gate, Held::Nothing, false},
                                           Entry{BarrierKind::Gate, Held::AnotherItem, false},
                                           Entry{BarrierKind::Gate, Held::TheKey, true},
                                           Entry{BarrierKind::Door, Held::Nothing, false},
                                           Entry{BarrierKind::Door, Held::AnotherItem, false},
                                           Entry{BarrierKind::Door, Held::TheKey, true}));

TEST_F(OpenDoorTest, TheKeyIsConsumedOnceAndItsObjectDestroyedATenthOfASecondLater) {
    BuildBarrier(BarrierKind::Gate);
    Hold(*key);
    // Taken while the key is still there; it becomes empty when the object is destroyed and so
    // marks the moment to measure.
    const engine::Ref<engine::GameObject> keyObject = key->gameObject();
    // The body is moved at once instead of walked, so the loop below stops in the very frame of
    // the opening and the tenth of a second is timed from there.
    rig.body->transform().SetPosition(kAtBarrier);
    FramesUntil([&] { return Opened(); }, 10);
    ASSERT_TRUE(Opened());
    const double openedAt = engine::Time::sceneTimeExact();
    EXPECT_EQ(rig.player->heldItem.get(), nullptr);
    // The key is out of the hand but its object lives on for a tenth of a second, so its id can
    // still be read here and not after the next wait.
    EXPECT_EQ(engine::Store::GetInt(key->id, 0), 1);

    FramesUntil([&] { return !keyObject; }, 60);
    EXPECT_FALSE(keyObject);
    EXPECT_NEAR(engine::Time::sceneTimeExact() - openedAt, 0.1, 1.5 * kDt);

    // The detection volume is off from the first step: a second key of that name walked in stays in hand.
    WalkTo(kStart);
    // The player has left and now comes back with a valid key, so only the disabled detection
    // volume can keep it from being used.
    Hold(*spare);
    WalkTo(kAtBarrier);
    EXPECT_EQ(rig.player->heldItem.get(), spare);
    EXPECT_EQ(engine::Store::GetInt(spare->id, 0), 0);
}

TEST_F(OpenDoorTest, AGateAboveTheOpenHeightMovesDownByAFifthOfATenthOfTheRestEachFrameAndStopsShort) {
    constexpr float kOpenHeight = 3.6f;
    // Height 5 is above the open height of 3.6, so the gate has 1.4 to go down where it would
    // usually rise.
    BuildBarrier(BarrierKind::Gate, {}, {0.0f, 5.0f, 0.0f});
    engine::Transform& gate = barrier.door->transform();

    barrier.door->ActivateGate();  // the first step runs in this call
    float rest = gate.position().y - kOpenHeight;
    // One step has already been taken when the call returns: 5 % of 1.4 is 0.07, which leaves
    // 1.33.
    EXPECT_NEAR(rest, 1.4f * 0.95f, 1e-4f);
    EXPECT_TRUE(barrier.chain->activeSelf());
    int frames = 0;
    // The rest shrinks by the factor 0.95 and falls to 0.1 or below at the 52nd step, at about
    // 0.097; the limit of 300 only keeps a stuck gate from looping forever.
    while (rest > 0.1f && frames < 300) {
        Frames(1);
        ++frames;
        const float next = gate.position().y - kOpenHeight;
        ASSERT_NEAR(next, rest * 0.95f, 1e-4f) << "frame " << frames;
        rest = next;
    }
    // The last step began with more than 0.1 left and took 5 % of it, so the gate cannot stop with
    // less than 0.095 to go.
    EXPECT_GT(rest, 0.095f);
    EXPECT_LE(rest, 0.1f);
    Frames(5);
    // The remaining gap stays: the gate is not moved on to exactly 3.6 once it has stopped.
    EXPECT_FLOAT_EQ(gate.position().y - kOpenHeight, rest);
    EXPECT_EQ(gate.position().x, 0.0f);
    EXPECT_EQ(gate.position().z, 0.0f);
}

struct Turn {
    float fromYaw;
    float toYaw;
};
void PrintTo(const Turn& t, std::ostream* os) { *os << "yaw " << t.fromYaw << " to " << t.toYaw; }

class OpenDoorTurnTest : public OpenDoorTest, public ::testing::WithParamInterface<Turn> {};

TEST_P(OpenDoorTurnTest, TurnsTheShortWayAndStopsWithinATenthOfADegreeAcrossZero) {
    BuildBarrier(BarrierKind::Door, [](game::OpenDoor& door) {
        door.doorTarget = GetParam().toYaw;
        // The call to the monster serves here as the signal that the turn is over, since it is
        // made only at the end of the movement.
        door.callEnemy = true;
        door.transform().SetEulerAngles({0.0f, GetParam().fromYaw, 0.0f});
    });
    engine::Transform& hinge = barrier.door->transform();
    // Signed and short: from 350 to 5 it is 15 and not -345, and from 0.05 to 359.98 it is -0.07.
    const float turn = ShortTurn(GetParam().fromYaw, GetParam().toYaw);

    barrier.door->ActivateDoor();
    const int frames = FramesUntil([&] { return !monster->destinations.empty(); });
    ASSERT_EQ(monster->destinations.size(), 1u);
    // Angles read back may lie on either side of 0/360, so they are compared through ShortTurn and
    // never subtracted directly.
    const float yaw = hinge.eulerAngles().y;
    EXPECT_LE(std::fabs(ShortTurn(yaw, GetParam().toYaw)), 0.1f);
    // Every step turns toward the target the short way, never past it.
    EXPECT_LE(std::fabs(ShortTurn(GetParam().fromYaw, yaw)), std::fabs(turn) + 1e-3f);
    // A turn that starts within the stop distance is finished inside ActivateDoor itself: the
    // monster has been called before any frame runs, and the hinge keeps its first angle.
    if (std::fabs(turn) <= 0.1f) {
        EXPECT_EQ(frames, 0);
        EXPECT_NEAR(ShortTurn(yaw, GetParam().fromYaw), 0.0f, 1e-3f);
    }
    // The door keeps its tilt-free turn about the vertical axis only.
    EXPECT_NEAR(ShortTurn(hinge.eulerAngles().x, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(ShortTurn(hinge.eulerAngles().z, 0.0f), 0.0f, 1e-3f);
}

// The first two turns, 0.05 and 0.07 degrees, lie across zero and within the stop; a plain
// difference would take them for almost a full circle. The others are real turns: down to zero, 15
// degrees across it, and a plain quarter.
INSTANTIATE_TEST_SUITE_P(Yaws, OpenDoorTurnTest,
                         ::testing::Values(Turn{359.95f, 0.0f}, Turn{0.05f, 359.98f}, Turn{10.0f, 0.0f},
                                           Turn{350.0f, 5.0f}, Turn{0.0f, 90.0f}));

TEST_F(OpenDoorTest, TheMonsterIsSentOnlyWhenTheMovementHasFinished) {
    const Vec3 target{4.0f, 0.0f, 9.0f};
    BuildBarrier(BarrierKind::Gate, [&](game::OpenDoor& door) {
        door.callEnemy = true;
        door.enemyTarget = target;
    });
    engine::Transform& gate = barrier.door->transform();
    Hold(*key);
    rig.body->transform().SetPosition(kAtBarrier);
    // Stops at the first frame in which the opening is stored, while nearly the whole rise is
    // still to come.
    FramesUntil([&] { return Opened(); }, 10);
    ASSERT_TRUE(Opened());
    // From height 1 the gate has 2.6 to rise, which takes 64 steps of 5 % to bring within 0.1, so
    // 300 frames are ample.
    for (int frame = 0; frame < 300 && monster->destinations.empty(); ++frame) {
        const float before = gate.position().y;
        Frames(1);
        // Checked again after the frame, because the one that sends the monster may be the one in
        // which the gate no longer moves.
        if (monster->destinations.empty()) {
            ASSERT_GT(gate.position().y, before) << "frame " << frame;
        }
    }
    ASSERT_EQ(monster->destinations.size(), 1u);
    EXPECT_EQ(monster->destinations[0], target);
    EXPECT_LE(3.6f - gate.position().y, 0.1f);
    // More frames after the stop show that the finished movement does not send the monster a
    // second time.
    Frames(30);
    EXPECT_EQ(monster->destinations.size(), 1u);
}

class OpenDoorRestoreTest : public OpenDoorTest, public ::testing::WithParamInterface<BarrierKind> {};

TEST_P(OpenDoorRestoreTest, ARestartDuringTheOpeningShowsItOpenSilentlyWithoutCallingTheMonster) {
    constexpr float kOpenYaw = 120.0f;
    BuildBarrier(GetParam(), [](game::OpenDoor& door) {
        // The call is switched on so that a silent restore means something; with it off, the
        // monster would stay uncalled in any case.
        door.callEnemy = true;
        door.doorTarget = kOpenYaw;
    });
    Hold(*key);
    WalkTo(kAtBarrier);
    Frames(5);
    // The opening is stored as soon as it begins, and the monster not yet called shows that the
    // movement is still under way, which is the state the restart has to interrupt.
    ASSERT_TRUE(Opened());
    ASSERT_TRUE(monster->destinations.empty());

    Restart();
    const engine::Transform& hinge = barrier.door->transform();
    EXPECT_TRUE(barrier.LetsThrough());
    EXPECT_FALSE(barrier.sound->isPlaying());
    if (GetParam() == BarrierKind::Gate) {
        // The restore sets exactly 3.6, whereas a gate that moves there stops up to 0.1 short.
        EXPECT_EQ(hinge.position(), Vec3(kBarrier.x, 3.6f, kBarrier.z));
        EXPECT_TRUE(barrier.chain->activeSelf());
    } else {
        EXPECT_NEAR(hinge.eulerAngles().y, kOpenYaw, 1e-3f);
        EXPECT_EQ(hinge.position(), kBarrier);
    }
    // The used key is gone for good and nothing comes for the monster.
    EXPECT_EQ(rig.player->heldItem.get(), nullptr);
    // The builder has pointed keyRef at a newly made key, so an empty reference means that this
    // one was removed as well, because of its stored use.
    EXPECT_FALSE(keyRef);
    // A call made late, at the end of a movement wrongly started again, would need frames to
    // appear.
    Frames(60);
    EXPECT_TRUE(monster->destinations.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenDoorRestoreTest, ::testing::Values(BarrierKind::Gate, BarrierKind::Door),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// The barrier closes the gap in the navigation test level's wall; the monster waits south of it.
class OpenDoorNavigationTest : public OpenDoorTest, public ::testing::WithParamInterface<BarrierKind> {
protected:
    void BuildInGap(BarrierKind kind) {
        // A door's leaf reaches from the hinge toward +x, so the hinge stands 3.5, half the leaf's
        // width of 7, to the side of the gap's centre.
        const Vec3 barrierAt = kind == BarrierKind::Gate ? nav_test::kGapCenter
                                                         : nav_test::kGapCenter - Vec3(3.5f, 0.0f, 0.0f);
        Build(barrierAt + Vec3(0.0f, 0.0f, -10.0f), [=, this](engine::Scene& s) {
            s.System<engine::NavMeshWorld>().UseGeometry(nav_test::TestLevel());
            barrier.Build(s, kind, barrierAt, kKeyId);
            // The rig's usual body is 3 wide; here it is widened to 7 to close the whole gap, and
            // the obstacle has to match the box or a way round would remain.
            barrier.box->size = barrier.obstacle->size = {7.0f, 2.0f, 0.6f};
            // The box sits on the leaf, whose offset was set for the usual width. It moves from
            // 1.5 to 3.5 so that the wider leaf still begins at the hinge.
            if (kind == BarrierKind::Door) barrier.box->transform().SetLocalPosition({3.5f, 0.0f, 0.0f});
            barrier.door->callEnemy = true;
            barrier.door->enemyTarget = nav_test::kNorthOfWall;
            barrier.door->doorTarget = 90.0f;
            key = &rig.AddItem(s, kKeyId, barrierAt + Vec3(0.0f, 5.0f, -10.0f));
            auto& monsterObject = s.CreateObject("Monster");
            monsterObject.transform().SetPosition(nav_test::kSouthOfWall);
            agent = &monsterObject.AddComponent<engine::NavMeshAgent>();
            monster = &monsterObject.AddComponent<world_test::StandInMonster>();
        });
        // The key hangs 5 units above the player's start and would otherwise drop before it is
        // taken.
        key->rb->useGravity = false;
        barrierAt_ = barrierAt;
    }
    // Asks for a new path each time instead of reading the agent's, so the gap can be tested
    // before the monster has been sent anywhere.
    engine::NavMeshPathStatus PathNorth() const {
        engine::NavMeshPath path;
        return engine::NavMesh::CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path);
    }

    engine::NavMeshAgent* agent = nullptr;
    Vec3 barrierAt_{0.0f};
};

TEST_P(OpenDoorNavigationTest, TheOpenedBarrierLetsTheMonstersPathThroughTheGap) {
    BuildInGap(GetParam());
    // The frame gives the obstacle time to take effect on the navmesh; the same is done after the
    // opening, before the path is asked for again.
    Frames(1);
    // A partial path ends short of its goal. It shows that the barrier really closes the only way
    // north, without which the later complete path would prove nothing.
    ASSERT_EQ(PathNorth(), engine::NavMeshPathStatus::PathPartial);

    Hold(*key);
    WalkTo(barrierAt_ + Vec3(0.0f, 0.0f, -1.0f));
    ASSERT_TRUE(Opened());
    Frames(1);
    EXPECT_EQ(PathNorth(), engine::NavMeshPathStatus::PathComplete);

    FramesUntil([&] { return !monster->destinations.empty(); });
    ASSERT_EQ(monster->destinations.size(), 1u);
    EXPECT_EQ(agent->pathStatus(), engine::NavMeshPathStatus::PathComplete);
    // Only the side of the wall is checked and not the exact point, here and at the arrival.
    EXPECT_GT(agent->destination().z, 15.0f);
    // The agent gives up its path when it arrives, so this waits for the whole walk, within 1200
    // frames.
    FramesUntil([&] { return !agent->hasPath(); }, 1200);
    EXPECT_GT(agent->transform().position().z, 15.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenDoorNavigationTest,
                         ::testing::Values(BarrierKind::Gate, BarrierKind::Door),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
