// Signing in once per live manager, reporting at once when signed in and once after a silent sign-in when
// not, and the play-time score in whole seconds.

#include "services/GPGSManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameTimer.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "tests/services/GameServicesFixture.h"

namespace {

using game::GPGSManager;
using services_test::ClientCall;
using ::testing::ElementsAre;

// Loads scenes holding GPGSManager components, runs frames by hand and checks the client calls
// collected in `calls`. The recording client answers with its signedIn flag as it stands when a
// call arrives, so a test sets that flag before it loads managers or reports. Clearing `calls`
// after the set-up leaves just the calls under test, and later counts and indices start from
// there.
constexpr float kFrame = 1.0f / 60.0f;

class GPGSManagerTest : public services_test::GameServicesFixture {
protected:
    // Replaces the current scene with one holding `count` managers, each on its own object. Their
    // start-up calls are recorded before this returns, so tests can check them without running a
    // frame.
    void LoadManagers(int count) {
        Load([count](engine::Scene& s) {
            for (int i = 0; i < count; ++i) s.CreateObject("Services").AddComponent<GPGSManager>();
        });
    }

    // Keeps the order of the calls but drops times, identifiers and values, for tests that check
    // the sequence alone.
    std::vector<std::string> Whats() const {
        std::vector<std::string> whats;
        for (const ClientCall& call : calls) whats.push_back(call.what);
        return whats;
    }

    // Seconds run with the fixture's frame time.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(GPGSManagerTest, SignsInSilentlyThenInteractivelyAfterThreeSecondsWhenStillSignedOut) {
    LoadManagers(1);
    EXPECT_EQ(GPGSManager::main.get(), scene().FindObjectOfType<GPGSManager>());
    EXPECT_THAT(Whats(), ElementsAre("Initialize", "Activate", "SignIn silent"));
    // 2.9 s becomes 174 frames and the 0.2 s below 12 more, so the two checks sit at 2.9 s and 3.1
    // s, on either side of the wait.
    Run(2.9f);
    EXPECT_EQ(calls.size(), 3u) << "nothing more before 3 s";
    Run(0.2f);
    ASSERT_THAT(Whats(), ElementsAre("Initialize", "Activate", "SignIn silent", "SignIn interactive"));
    // A wait can end only on a frame, hence the tolerance of one frame.
    EXPECT_NEAR(calls.back().sceneTime, 3.0f, kFrame);
    Run(10.0f);
    EXPECT_EQ(calls.size(), 4u) << "nothing else is attempted";
}

TEST_F(GPGSManagerTest, ASilentSignInThatWorkedNeedsNoInteractiveOne) {
    // Set before loading, because the silent sign-in goes out during the load.
    client->signedIn = true;
    LoadManagers(1);
    Run(5.0f);
    EXPECT_THAT(Whats(), ElementsAre("Initialize", "Activate", "SignIn silent"));
}

TEST_F(GPGSManagerTest, OneManagerAtATimeAndALaterSceneTakesOver) {
    LoadManagers(2);
    const auto managers = scene().FindObjectsOfType<GPGSManager>();
    EXPECT_EQ(GPGSManager::main.get(), managers.front()) << "the first one created";
    Run(4.0f);
    EXPECT_THAT(Whats(), ElementsAre("Initialize", "Activate", "SignIn silent", "SignIn interactive"))
        << "the second stays inert";

    calls.clear();
    // An empty scene takes the place of the one with the managers, so `main` must test false
    // before the next manager can take over.
    Load([](engine::Scene&) {});
    EXPECT_FALSE(GPGSManager::main) << "destroyed with its scene";
    LoadManagers(1);
    EXPECT_TRUE(GPGSManager::main);
    EXPECT_THAT(Whats(), ElementsAre("Initialize", "Activate", "SignIn silent"))
        << "the whole sequence again";
}

TEST_F(GPGSManagerTest, SignedInReportsGoOutAtOnceWithoutASignIn) {
    client->signedIn = true;
    LoadManagers(1);
    calls.clear();
    // 125.7 s is cut to 125 whole seconds, which gives the score of 125000 below. The fixture has
    // set lastStretch to 0, so nothing is added to the play time.
    game::GameTimer::playTime = 125.7f;
    GPGSManager::main->ReportWin();
    GPGSManager::main->ReportLoss();
    GPGSManager::main->ReportTime();
    // Whole calls are compared, scene time included. It is 0 because no frame runs between the
    // load and the reports.
    EXPECT_THAT(calls, ElementsAre(ClientCall{"Progress", 0.0f, "win", 100.0},
                                   ClientCall{"Progress", 0.0f, "loss", 100.0},
                                   ClientCall{"Score", 0.0f, "time", 0.0, 125000}));
    Run(5.0f);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(GPGSManagerTest, SignedOutReportsRetryOnceThreeSecondsAfterASilentSignIn) {
    LoadManagers(1);
    Run(4.0f);  // past the interactive sign-in, still signed out
    calls.clear();
    game::GameTimer::playTime = 59.9f;
    GPGSManager::main->ReportWin();
    GPGSManager::main->ReportTime();
    EXPECT_THAT(Whats(), ElementsAre("SignIn silent", "SignIn silent")) << "each retry signs in on its own";
    // A score taken when ReportTime was called would be 59000, from 59.9 s; 61000 shows that the
    // time is read when the retry goes out.
    game::GameTimer::playTime = 61.2f;  // the score is taken after the wait
    Run(3.1f);
    // The client is still signed out here, so the retry sends its report whatever the silent
    // sign-in came to.
    ASSERT_THAT(Whats(), ElementsAre("SignIn silent", "SignIn silent", "Progress", "Score"));
    EXPECT_EQ(calls[2].id, "win");
    EXPECT_EQ(calls[3].score, 61000);
    EXPECT_NEAR(calls[2].sceneTime - calls[0].sceneTime, 3.0f, kFrame);
    Run(10.0f);
    EXPECT_EQ(calls.size(), 4u) << "no second retry";
}

TEST_F(GPGSManagerTest, ARetryEndsWithItsManager) {
    LoadManagers(1);
    Run(4.0f);
    GPGSManager::main->ReportLoss();
    // Drops the silent sign-in that ReportLoss has just made, so that an entry found at the end
    // could only come from the retry.
    calls.clear();
    Load([](engine::Scene&) {});
    Run(5.0f);
    EXPECT_TRUE(calls.empty());
}

// Fractions are cut before scaling: 59.9 s gives 59 and then 59000, where multiplying first would
// give 59900. Anything under a second scores 0.
TEST(GPGSManagerScore, WholeSecondsBeforeTheMultiplication) {
    struct Case {
        float seconds;
        std::int64_t score;
    };
    for (const Case& c :
         {Case{59.9f, 59000}, Case{59.0f, 59000}, Case{0.4f, 0}, Case{3600.0f, 3600000}, Case{0.0f, 0}}) {
        EXPECT_EQ(GPGSManager::PlayTimeScore(c.seconds), c.score) << c.seconds;
    }
}

TEST_F(GPGSManagerTest, AGameWonInOneStretchReportsThatStretch) {
    engine::Store::SetFloat("playTime", 100.0f);
    Load([](engine::Scene& s) { s.CreateObject("Game Timer").AddComponent<game::GameTimer>(); });
    // These 12.5 s are not added to the saved 100 s. The report still counts them after the
    // timer's scene is gone: 112.5 s is cut to 112, giving 112000.
    Run(12.5f);  // no loss of focus at all
    client->signedIn = true;
    LoadManagers(1);  // the win scene
    EXPECT_FLOAT_EQ(game::GameTimer::playTime, 100.0f) << "the saved time is untouched";
    calls.clear();
    GPGSManager::main->ReportTime();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].score, 112000);
}

TEST_F(GPGSManagerTest, TheStretchReportedStartsAtTheLastLossOfFocus) {
    Load([](engine::Scene& s) { s.CreateObject("Game Timer").AddComponent<game::GameTimer>(); });
    Run(4.5f);
    // Splits the time into 4.5 s saved and 6 s after it. Together 10.5 s score 10000; counting the
    // first part twice would give 15000.
    engine_.SetFocus(false);  // 4.5 s saved
    engine_.SetFocus(true);
    Run(6.0f);
    client->signedIn = true;
    LoadManagers(1);
    calls.clear();
    GPGSManager::main->ReportTime();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].score, 10000) << "4.5 s saved and the 6 s after, each counted once";
}

}  // namespace
