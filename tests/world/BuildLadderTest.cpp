// Ladder places: fitting the next empty slot with a ladder piece (and nothing with anything else or
// with a full place), the saved index and its restore after a restart, also when the scene has fewer
// slots than the save remembers.

#include "world/BuildLadder.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "core/SaveKeys.h"
#include "engine/store/Store.h"
#include "tests/world/WorldFixture.h"

namespace {

using engine::Vec3;
using Slots = std::array<bool, 3>;

// Walks a player into a trigger volume with three child slots and checks which of them become
// active. Bring makes each visit a fresh entry, and Fitted and Stored read the two results that
// must agree: the active slots and the index saved under the place's name. Restart rebuilds the
// scene over the same store, so whatever shows afterwards comes from the scene's own flags and
// that index.
constexpr Vec3 kStart{0.0f, 1.0f, -10.0f};
constexpr Vec3 kAtPlace{0.0f, 1.0f, 0.5f};
constexpr const char* kPlace = "Ladder Place";

class BuildLadderTest : public world_test::WorldFixture {
protected:
    // The rig, the place with three slots (active as `slots` says), three pieces and a spoon aside.
    void BuildPlace(Slots slots = {false, false, false}) {
        // The slot flags are captured by value, since Restart runs this builder again after
        // BuildPlace has returned.
        Build(kStart, [=, this](engine::Scene& s) {
            auto& place = s.CreateObject(kPlace);
            place.transform().SetPosition({0.0f, 1.0f, 0.0f});
            // The trigger is a cube of side 2 around the place, reaching from z = -1 to 1:
            // kAtPlace at 0.5 lies inside it and kStart at -10 far outside.
            testing_support::AddBox(place, Vec3(2.0f)).isTrigger = true;
            ladder = &place.AddComponent<game::BuildLadder>();
            sound = &testing_support::AddSound(place);
            ladder->sound = *sound;
            for (int i = 0; i < 3; ++i) {
                slot[i] = &s.CreateObject("Slot " + std::to_string(i), &place.transform());
                slot[i]->SetActive(slots[i]);
            }
            for (int i = 0; i < 3; ++i) {
                piece[i] = &rig.AddItem(s, "Ladder Piece", {-5.0f - i, 5.0f, 0.0f});
                // The pieces share a name but need ids of their own; with a common one, using the
                // first would mark the others as used too.
                piece[i]->id = "piece " + std::to_string(i) + " used";
                piece[i]->id2 = "piece " + std::to_string(i) + " carried";
                piece[i]->rb->useGravity = false;
            }
            spoon = &rig.AddItem(s, "Rusty Spoon", {-9.0f, 5.0f, 0.0f});
            spoon->rb->useGravity = false;
        });
    }
    // Going back to the start first makes the player leave the trigger, so the second walk enters
    // it anew. A null item leaves the hands as they are and does not empty them.
    void Bring(game::HeldItem* item) {
        WalkTo(kStart);
        if (item) Hold(*item);
        WalkTo(kAtPlace);
    }
    Slots Fitted() const { return {slot[0]->activeSelf(), slot[1]->activeSelf(), slot[2]->activeSelf()}; }
    // The default differs from 0, which is a valid result meaning that the first slot is fitted.
    int Stored() const { return engine::Store::GetInt(kPlace, game::SaveKeys::kAbsent); }

    game::BuildLadder* ladder = nullptr;
    engine::AudioSource* sound = nullptr;
    engine::GameObject* slot[3] = {};
    game::HeldItem* piece[3] = {};
    game::HeldItem* spoon = nullptr;
};

TEST_F(BuildLadderTest, AnyOtherItemOrEmptyHandsFitNothingAndStoreNothing) {
    BuildPlace();
    // The empty-handed visit has to come first, because the spoon stays in hand after its own.
    for (game::HeldItem* item : {static_cast<game::HeldItem*>(nullptr), spoon}) {
        Bring(item);
        EXPECT_EQ(Fitted(), (Slots{false, false, false}));
        EXPECT_EQ(Stored(), game::SaveKeys::kAbsent);
        EXPECT_EQ(rig.player->heldItem.get(), item);
        EXPECT_FALSE(sound->isPlaying());
    }
}

TEST_F(BuildLadderTest, EachPieceFitsTheNextSlotAndARestartShowsTheSlotsUpToTheSavedOne) {
    BuildPlace();
    // The reference is taken while the piece exists, so it can show later that the piece was
    // destroyed.
    const engine::Ref<game::HeldItem> first = piece[0];
    Bring(piece[0]);
    EXPECT_EQ(Fitted(), (Slots{true, false, false}));
    // What is stored is the index of the last fitted slot and not a count, so one piece gives 0.
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(ladder->index, 0);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(rig.player->heldItem.get(), nullptr);
    EXPECT_EQ(engine::Store::GetInt("piece 0 used", 0), 1);
    Frames(10);
    EXPECT_FALSE(first);

    Restart();
    EXPECT_EQ(Fitted(), (Slots{true, false, false}));
    EXPECT_EQ(ladder->index, 0);  // the restore leaves the index of this run alone
    // The index still reads 0 here, yet the piece goes to slot 1, because the restore has made
    // slot 0 active and the search passes over it.
    Bring(piece[1]);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(ladder->index, 1);

    Restart();
    EXPECT_EQ(Fitted(), (Slots{true, true, false}));
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(BuildLadderTest, ASlotActiveInTheSceneCountsAsFitted) {
    BuildPlace({true, false, false});
    Bring(piece[0]);
    EXPECT_EQ(Fitted(), (Slots{true, true, false}));
    // Slot 0 was never fitted by a piece, but the first one brought goes to slot 1 and that index
    // is saved.
    EXPECT_EQ(Stored(), 1);
}

TEST_F(BuildLadderTest, AFullPlaceLeavesThePieceInHandSilently) {
    BuildPlace({true, true, true});
    Bring(piece[0]);
    EXPECT_EQ(rig.player->heldItem.get(), piece[0]);
    EXPECT_EQ(engine::Store::GetInt("piece 0 used", 0), 0);
    EXPECT_EQ(Stored(), game::SaveKeys::kAbsent);
    EXPECT_FALSE(sound->isPlaying());
}

struct Restore {
    std::optional<int> stored;
    Slots inScene;
    Slots shown;
};
void PrintTo(const Restore& r, std::ostream* os) {
    *os << "stored " << (r.stored ? std::to_string(*r.stored) : "nothing") << ", in the scene " << r.inScene[0]
        << r.inScene[1] << r.inScene[2];
}

class BuildLadderRestoreTest : public BuildLadderTest, public ::testing::WithParamInterface<Restore> {};

TEST_P(BuildLadderRestoreTest, ShowsTheSlotsUpToTheStoredIndexAndNoFurtherThanTheLastChild) {
    // The index must be in the store before the scene is built, because the place restores its
    // slots as the scene starts.
    if (GetParam().stored) engine::Store::SetInt(kPlace, *GetParam().stored);
    BuildPlace(GetParam().inScene);
    EXPECT_EQ(Fitted(), GetParam().shown);
}

// Restoring only switches slots on: index 1 with slot 2 already active shows all three, and with
// nothing stored the lone middle slot stays as it is. Index 7 stops at the last slot, 2.
INSTANTIATE_TEST_SUITE_P(
    SavedIndices, BuildLadderRestoreTest,
    ::testing::Values(Restore{std::nullopt, {false, true, false}, {false, true, false}},
                      Restore{0, {false, false, false}, {true, false, false}},
                      Restore{1, {false, false, true}, {true, true, true}},
                      Restore{2, {false, false, false}, {true, true, true}},
                      Restore{7, {false, false, false}, {true, true, true}}));

}  // namespace
