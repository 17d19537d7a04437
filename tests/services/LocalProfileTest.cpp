// The local game-services profile: achievements once with their first time, scores best first, all of it
// kept in its own file, which clearing the saved game leaves alone.

#include "services/LocalProfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "core/MainMenu.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "tests/support/TempFolder.h"

namespace {

using game::LocalProfile;
using ::testing::ElementsAre;

// Opens LocalProfile databases in a temporary folder and reads back what Unlock and AddScore
// stored. Each call of the fixture's Open makes a new profile on the same file, which lets a test
// check that data outlives the object that wrote it. If opening fails, it records a test failure
// and returns null.
class LocalProfileTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalProfile> Open() {
        auto profile = LocalProfile::Open(folder / LocalProfile::kFileName);
        EXPECT_TRUE(profile) << (profile ? "" : profile.problem());
        return profile ? std::move(*profile) : nullptr;
    }

    testing_support::TempFolder folder;
};

TEST_F(LocalProfileTest, AnAchievementKeepsTheTimeItWasFirstUnlocked) {
    auto profile = Open();
    EXPECT_EQ(profile->UnlockedAt("win"), std::nullopt);
    profile->Unlock("win", 1000);
    // The second unlock is accepted but changes nothing, so the time stays 1000.
    profile->Unlock("win", 2000);
    EXPECT_EQ(profile->UnlockedAt("win"), 1000);
    EXPECT_EQ(profile->UnlockedAt("loss"), std::nullopt) << "another achievement stays locked";
}

TEST_F(LocalProfileTest, ScoresComeBestFirstPerLeaderboard) {
    auto profile = Open();
    // The smallest score is the best. 30000 is added twice and both entries are kept, so a limit
    // of five leaves out 90000 and 120000.
    for (std::int64_t score : {90000, 30000, 60000, 30000, 120000, 45000, 75000})
        profile->AddScore("time", score);
    profile->AddScore("other", 1000);
    EXPECT_THAT(profile->BestScores("time", 5), ElementsAre(30000, 30000, 45000, 60000, 75000));
    EXPECT_THAT(profile->BestScores("time", 2), ElementsAre(30000, 30000));
    EXPECT_THAT(profile->BestScores("none", 5), ElementsAre());
}

TEST_F(LocalProfileTest, SurvivesReopeningAndClearingTheSavedGame) {
    {
        // The saved game gets a file of its own beside the profile, so ClearData works on a real
        // database in the same folder. The profile closes at the end of this block, before the
        // file is opened again below.
        engine::Store::Use(std::make_unique<engine::SqliteStore>(folder / "save.db"));
        auto profile = Open();
        profile->Unlock("win", 1234);
        profile->AddScore("time", 59000);
        engine::Store::SetInt("continue", 1);
        game::MainMenu::ClearData();
        // Puts a memory store in place of the one in the temporary folder, so later code does not
        // use a file that is about to be removed.
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
    }
    auto profile = Open();
    EXPECT_EQ(profile->UnlockedAt("win"), 1234);
    EXPECT_THAT(profile->BestScores("time", 5), ElementsAre(59000));
}

TEST_F(LocalProfileTest, AFolderThatCannotHoldTheFileIsAProblemNamingIt) {
    // The parent folder does not exist and Open does not create it, so the result carries a
    // problem with the path in it.
    auto profile = LocalProfile::Open(folder / "missing" / "profile.db");
    ASSERT_FALSE(profile);
    EXPECT_THAT(profile.problem(), ::testing::HasSubstr("missing/profile.db"));
}

}  // namespace
