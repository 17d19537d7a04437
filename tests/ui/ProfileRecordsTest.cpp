// The menu's records: the two achievements and the five best escape times of the local profile, under
// the identifiers of the shipped settings file.

#include "ui/ProfileRecords.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/GameTimer.h"
#include "core/MainMenu.h"
#include "engine/registry/ContentPath.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "services/GPGSManager.h"
#include "services/GameServices.h"
#include "tests/support/EngineFixture.h"
#include "ui/WinScene.h"

namespace {

using game::GameServices;

class ProfileRecordsTest : public testing_support::EngineFixture {
protected:
    ProfileRecordsTest() {
        // A day shown from a Unix time depends on the time zone, so the zone is fixed for the
        // expected dates. tzset() makes the C library take up the changed variable.
        setenv("TZ", "UTC", 1);
        tzset();
        // The identifiers come from the settings file below this root, so it is set before a test
        // asks for them.
        engine::SetContentRoot(std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "content");
        GameServices::Reset();
    }
    ~ProfileRecordsTest() override {
        // The services, the content root and the practice mode are static and outlive the test, so
        // they are put back for whichever test runs next.
        GameServices::Reset();
        engine::SetContentRoot({});
        game::MainMenu::practice = false;
    }

    // Call this after the profile has been filled. The texts are written from the profile during
    // the load and the frame that follows, and the tests read them afterwards.
    game::ProfileRecords& LoadRecords() {
        game::ProfileRecords* records = nullptr;
        Load([&](engine::Scene& s) {
            records = &s.CreateObject("Records").AddComponent<game::ProfileRecords>();
            records->winAchievement = &s.CreateObject("Win").AddComponent<engine::Text>();
            records->lossAchievement = &s.CreateObject("Loss").AddComponent<engine::Text>();
            records->bestTimes = &s.CreateObject("Times").AddComponent<engine::Text>();
            records->practiceWinAchievement = &s.CreateObject("Practice Win").AddComponent<engine::Text>();
            records->practiceBestTimes = &s.CreateObject("Practice Times").AddComponent<engine::Text>();
        });
        Frames(1);
        return *records;
    }
};

TEST_F(ProfileRecordsTest, ShowsTheUnlockDatesAndTheFiveBestTimes) {
    game::LocalProfile& profile = *GameServices::localProfile();
    const game::GameServicesIds& ids = GameServices::ids();
    ASSERT_FALSE(ids.winAchievement.empty());
    profile.Unlock(ids.winAchievement, 1768478400);  // 2026-01-15 12:00 UTC
    // Scores are milliseconds, given out of order and two more than are shown. Sorted upward they
    // begin 59000, 61000, 65000, 70000, 80000, which read 0:59 to 1:20, while 600000 and 3725000
    // fall off the end.
    for (std::int64_t score : {65000, 59000, 3725000, 600000, 61000, 70000, 80000}) {
        profile.AddScore(ids.playTimeLeaderboard, score);
    }
    // One second would rank first if the boards were mixed.
    profile.AddScore("another board", 1000);

    const game::ProfileRecords& records = LoadRecords();
    EXPECT_EQ(records.winAchievement->text, "2026-01-15");
    EXPECT_EQ(records.lossAchievement->text, "Locked");
    EXPECT_EQ(records.bestTimes->text, "1. 0:59\n2. 1:01\n3. 1:05\n4. 1:10\n5. 1:20");
}

TEST_F(ProfileRecordsTest, AFreshProfileShowsBothLockedAndNoTimes) {
    const game::ProfileRecords& records = LoadRecords();
    EXPECT_EQ(records.winAchievement->text, "Locked");
    EXPECT_EQ(records.lossAchievement->text, "Locked");
    EXPECT_EQ(records.bestTimes->text, "");
}

TEST_F(ProfileRecordsTest, AWonGameReachesTheRecordsThroughTheLocalClient) {
    // Clears the manager an earlier test may have left in the static before this scene creates its
    // own.
    game::GPGSManager::main = nullptr;
    // 75.4 seconds must come out as 1:15, with the fraction dropped. Both statics are set so that
    // no time from another test enters the result.
    game::GameTimer::playTime = 75.4f;
    game::GameTimer::lastStretch = 0.0f;
    Load([](engine::Scene& s) {
        auto& end = s.CreateObject("End");
        end.AddComponent<game::GPGSManager>();  // signs in silently, done after the local delay
        end.AddComponent<game::WinScene>();
    });
    // 60 frames a second for 31 seconds is 1860 frames.
    Frames(60 * 31);  // past the report at 30 s

    // This replaces the end scene, so the win can reach the records only through the profile that
    // the services keep outside the scenes.
    const game::ProfileRecords& records = LoadRecords();
    // The unlock carries the date of the day the test runs, so the check is only that the text is
    // no longer "Locked".
    EXPECT_NE(records.winAchievement->text, "Locked");
    EXPECT_EQ(records.lossAchievement->text, "Locked");
    EXPECT_EQ(records.bestTimes->text, "1. 1:15");
    EXPECT_EQ(records.practiceWinAchievement->text, "Locked");
    EXPECT_EQ(records.practiceBestTimes->text, "");
}

// A practice game's win goes to the practice records only; the real ones stay as they were.
TEST_F(ProfileRecordsTest, APracticeWinIsRecordedApart) {
    game::GPGSManager::main = nullptr;
    game::GameTimer::playTime = 42.0f;
    game::GameTimer::lastStretch = 0.0f;
    // The mode is set before the end scene loads and stays on while the records are shown, so both
    // groups of texts are filled whatever the mode is.
    game::MainMenu::practice = true;
    Load([](engine::Scene& s) {
        auto& end = s.CreateObject("End");
        end.AddComponent<game::GPGSManager>();
        end.AddComponent<game::WinScene>();
    });
    Frames(60 * 31);

    const game::ProfileRecords& records = LoadRecords();
    // The ordinary records are checked as well as the practice ones, since a win written to both
    // would pass the last two checks.
    EXPECT_EQ(records.winAchievement->text, "Locked");
    EXPECT_EQ(records.bestTimes->text, "");
    EXPECT_NE(records.practiceWinAchievement->text, "Locked");
    EXPECT_EQ(records.practiceBestTimes->text, "1. 0:42");
}

}  // namespace
