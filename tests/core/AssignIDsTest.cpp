// Save ids for every door and item: 11 characters from the pool, drawn through the seeded Random.

#include "core/AssignIDs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DoorSaveId.h"
#include "core/ItemSaveIds.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using game::AssignIDs;

// Doors and items carry the save-id bases beside Behaviour, in either order.
class TestDoor : public game::DoorSaveId, public engine::Behaviour {};
// The bases stand in the opposite order to TestDoor's, so finding the save-id base must not depend
// on where it lies in the object.
class TestItem : public engine::Behaviour, public game::ItemSaveIds {};

// Builds a level of two doors and two items, one of each inactive, so the tests also show that
// inactive objects receive ids.
class AssignIDsTest : public testing_support::EngineFixture {
protected:
    // Creation order: door A, item A, door B (inactive), an inactive parent with item B, then AssignIDs.
    AssignIDs& LoadLevel(bool assignerEnabled = true) {
        AssignIDs* assigner = nullptr;
        Load([&](engine::Scene& s) {
            doors.push_back(&s.CreateObject("Door A").AddComponent<TestDoor>());
            items.push_back(&s.CreateObject("Item A").AddComponent<TestItem>());
            auto& doorB = s.CreateObject("Door B");
            doors.push_back(&doorB.AddComponent<TestDoor>());
            doorB.SetActive(false);
            auto& shelf = s.CreateObject("Shelf");
            shelf.SetActive(false);
            items.push_back(&s.CreateObject("Item B", &shelf.transform()).AddComponent<TestItem>());
            // Both placeholders consist of characters that are in the pool but are 15 long, so it
            // is the length check of 11 that exposes an id left unassigned.
            for (TestDoor* door : doors) door->saveId = "door-from-scene";
            for (TestItem* item : items) item->id = item->id2 = "item-from-scene";
            assigner = &s.CreateObject("Assign IDs").AddComponent<AssignIDs>();
            // Set while the scene is being built, so a disabled assigner has had no enabled frame
            // before the test turns it on.
            assigner->enabled = assignerEnabled;
        });
        return *assigner;
    }

    // Lists the ids in the order they are expected to be drawn: the doors, then id and id2 of each
    // item. The seeded test compares by position and relies on this order.
    std::vector<std::string> AllIds() const {
        std::vector<std::string> ids;
        for (const TestDoor* door : doors) ids.push_back(door->saveId);
        for (const TestItem* item : items) {
            ids.push_back(item->id);
            ids.push_back(item->id2);
        }
        return ids;
    }

    std::vector<TestDoor*> doors;
    std::vector<TestItem*> items;
};

TEST_F(AssignIDsTest, PoolIsTheFixedSeventySevenCharacters) {
    AssignIDs& assigner = LoadLevel();
    EXPECT_EQ(assigner.randomText,
              "QWE-RTYUIO-PASD-FGHJKL-ZXCVB-NMqw-ertyu-iopasd-fghjkl-zxcv-bnm1-2-3-456-78-90");
    EXPECT_EQ(assigner.randomText.size(), 77u);
    // The 26 capitals, 26 small letters and 10 digits make 62 characters; the 15 dashes bring the
    // pool to 77.
    EXPECT_EQ(std::count(assigner.randomText.begin(), assigner.randomText.end(), '-'), 15);
}

TEST_F(AssignIDsTest, EveryDoorAndItemGetsElevenCharactersFromThePool) {
    AssignIDs& assigner = LoadLevel();
    Frames(1);
    for (const std::string& id : AllIds()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(id.size(), 11u);
        EXPECT_EQ(id.find_first_not_of(assigner.randomText), std::string::npos);
    }
    // Each item needs two separate draws; one draw copied into both fields would pass the checks
    // above and fail here.
    for (const TestItem* item : items) EXPECT_NE(item->id, item->id2);
}

TEST_F(AssignIDsTest, IdsAreDrawnDoorsFirstThenEachItemsIdThenId2) {
    LoadLevel();
    // Seeding after the load and right before the frame makes the assigner's first draw the first
    // one of the seed.
    engine::Random::InitState(11);
    Frames(1);
    const std::vector<std::string> assigned = AllIds();

    // The same seed replayed: each id is 11 draws of Range(0, 77), in creation order, doors before items.
    engine::Random::InitState(11);
    const std::string pool(LoadLevel().randomText);
    std::vector<std::string> expected;
    // Two doors and two items with two ids each give 6 ids, so 66 draws are replayed.
    for (std::size_t n = 0; n < assigned.size(); ++n) {
        std::string id;
        for (int i = 0; i < 11; ++i) id += pool[static_cast<std::size_t>(engine::Random::Range(0, 77))];
        expected.push_back(id);
    }
    EXPECT_EQ(assigned, expected);
}

// A disabled assigner leaves the scene's ids alone, the first enabled frame replaces them, and
// switching it off and on again must not draw new ones, since saved entries are found by these
// ids.
TEST_F(AssignIDsTest, AssignsOnceWhenFirstEnabled) {
    AssignIDs& assigner = LoadLevel(false);
    Frames(3);
    EXPECT_THAT(AllIds(), ::testing::Each(::testing::AnyOf("door-from-scene", "item-from-scene")));

    assigner.enabled = true;
    Frames(1);
    const std::vector<std::string> first = AllIds();
    EXPECT_THAT(first, ::testing::Each(::testing::SizeIs(11)));

    assigner.enabled = false;
    assigner.enabled = true;
    Frames(2);
    EXPECT_EQ(AllIds(), first);
}

}  // namespace
