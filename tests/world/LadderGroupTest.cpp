// Ladder layouts: one child drawn at random in the first run of a saved game and the same one in every
// later run, whatever the random source then gives; a stored index without a child shows nothing.

#include "world/LadderGroup.h"

#include <gtest/gtest.h>

#include "core/SaveKeys.h"
#include "engine/scene/Random.h"
#include "engine/store/Store.h"
#include "tests/world/WorldFixture.h"

namespace {

// Builds a group of four inactive layouts whose component picks one as the scene starts. The pick
// is readable in its rand field and in the store under the group's name, and the tests vary the
// two things it depends on: the stored value and the seed of the shared random source. Both must
// be set before the group is built, since the choice is made during the build.
constexpr int kLayouts = 4;
constexpr const char* kGroup = "Ladder Layouts";

class LadderGroupTest : public world_test::WorldFixture {
protected:
    void BuildGroup() {
        Build({0.0f, 1.0f, 0.0f}, [this](engine::Scene& s) {
            auto& group = s.CreateObject(kGroup);
            for (int i = 0; i < kLayouts; ++i) {
                layout[i] = &s.CreateObject("Layout " + std::to_string(i), &group.transform());
                // Every layout starts inactive, so an active one can only have been switched on by
                // the group.
                layout[i]->SetActive(false);
            }
            ladderGroup = &group.AddComponent<game::LadderGroup>();
        });
    }
    int ActiveLayouts() const {
        int active = 0;
        for (const engine::GameObject* child : layout) active += child->activeSelf() ? 1 : 0;
        return active;
    }

    engine::GameObject* layout[kLayouts] = {};
    game::LadderGroup* ladderGroup = nullptr;
};

TEST_F(LadderGroupTest, DrawsOnceThenKeepsItsChoiceForTheSavedGame) {
    BuildGroup();
    const int chosen = ladderGroup->rand;
    ASSERT_GE(chosen, 0);
    ASSERT_LT(chosen, kLayouts);
    EXPECT_EQ(ActiveLayouts(), 1);
    EXPECT_TRUE(layout[chosen]->activeSelf());
    EXPECT_EQ(engine::Store::GetInt(kGroup, game::SaveKeys::kAbsent), chosen);

    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        // A fresh draw after each seed would match the first choice all five times with a chance
        // of only about 1 in 1000 (one quarter to the fifth power), so a group that ignored the
        // store would be noticed.
        engine::Random::InitState(seed);
        Restart();
        EXPECT_EQ(ladderGroup->rand, chosen) << "seed " << seed;
        EXPECT_EQ(ActiveLayouts(), 1) << "seed " << seed;
        EXPECT_TRUE(layout[chosen]->activeSelf()) << "seed " << seed;
    }
}

TEST_F(LadderGroupTest, DrawsEveryLayoutAcrossNewSavedGames) {
    bool drawn[kLayouts] = {};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Without clearing the store, every later pass would read back the first choice and draw
        // nothing.
        engine::Store::DeleteAll();
        engine::Random::InitState(seed);
        BuildGroup();
        drawn[ladderGroup->rand] = true;
    }
    for (int i = 0; i < kLayouts; ++i) EXPECT_TRUE(drawn[i]) << "layout " << i;
}

TEST_F(LadderGroupTest, AStoredIndexWithoutAChildShowsNoLayoutAndIsKept) {
    // The index is 5 while the children run from 0 to 3. It must not be redrawn or clamped, and
    // rand shows it unchanged.
    engine::Store::SetInt(kGroup, kLayouts + 1);
    BuildGroup();
    EXPECT_EQ(ladderGroup->rand, kLayouts + 1);
    EXPECT_EQ(ActiveLayouts(), 0);
    EXPECT_EQ(engine::Store::GetInt(kGroup, game::SaveKeys::kAbsent), kLayouts + 1);
}

}  // namespace
