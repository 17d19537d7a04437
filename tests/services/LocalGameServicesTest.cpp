// The local client: a sign-in that succeeds after its delay once the client is set up, and reports that
// reach the profile only while signed in.

#include "services/LocalGameServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::LocalGameServices;
using ::testing::ElementsAre;

// Drives LocalGameServices over a profile database in a temporary folder, with engine frames
// supplying the time that a sign-in takes. Completions made by Record append to `outcomes`, so its
// length shows when requests finish and its values how they ended.
class LocalGameServicesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        auto opened = game::LocalProfile::Open(folder / "profile.db");
        ASSERT_TRUE(opened);
        profile = std::move(*opened);
        client = std::make_unique<LocalGameServices>(*profile, 1.0f);
        Load([](engine::Scene&) {});
    }

    // The order matters: activating a client that is not initialised has no effect, and its
    // sign-ins then fail.
    void SetUpClient() {
        client->Initialize({});
        client->Activate();
    }

    // Records each outcome it is told.
    game::GameServicesClient::Completion Record() {
        return [this](bool success) { outcomes.push_back(success); };
    }

    // Members are destroyed in reverse order, so the client goes before the profile it was built
    // on, and the folder with the database goes last.
    testing_support::TempFolder folder;
    std::unique_ptr<game::LocalProfile> profile;
    std::unique_ptr<LocalGameServices> client;
    std::vector<bool> outcomes;
};

TEST_F(LocalGameServicesTest, ASignInSucceedsAfterItsDelay) {
    SetUpClient();
    client->SignIn(true, Record());
    client->SignIn(false, Record());
    Frames(54);  // 0.9 s
    EXPECT_FALSE(client->IsSignedIn());
    EXPECT_TRUE(outcomes.empty());
    // 54 and 12 frames make 66, or 1.1 s, just past the delay of 1 s given in SetUp.
    Frames(12);
    EXPECT_TRUE(client->IsSignedIn());
    EXPECT_THAT(outcomes, ElementsAre(true, true)) << "both requests complete";
    client->SignIn(true, Record());
    EXPECT_THAT(outcomes, ElementsAre(true, true, true)) << "already signed in: at once";
}

TEST_F(LocalGameServicesTest, ASignInBeforeSetUpFailsAtOnce) {
    client->SignIn(true, Record());
    client->Activate();  // not initialised: activation does not take
    client->SignIn(true, Record());
    // Two seconds is twice the delay, enough for a late completion to show up as an extra outcome.
    Frames(120);
    EXPECT_THAT(outcomes, ElementsAre(false, false));
    EXPECT_FALSE(client->IsSignedIn());
}

TEST_F(LocalGameServicesTest, ReportsReachTheProfileOnlyWhileSignedIn) {
    SetUpClient();
    client->ReportProgress("win", 100.0, Record());
    client->ReportScore(59000, "time", Record());
    // An empty completion is accepted, and this sign-in adds nothing to `outcomes`.
    client->SignIn(true, {});
    Frames(61);
    // Progress below 100 completes with success, yet the achievement stays locked.
    client->ReportProgress("loss", 99.0, Record());  // not complete: nothing to record
    client->ReportProgress("win", 100.0, Record());
    client->ReportScore(61000, "time", Record());
    EXPECT_THAT(outcomes, ElementsAre(false, false, true, true, true));
    EXPECT_TRUE(profile->UnlockedAt("win"));
    EXPECT_FALSE(profile->UnlockedAt("loss"));
    // The 59000 reported while signed out would appear here too if it had been stored.
    EXPECT_THAT(profile->BestScores("time", 5), ElementsAre(61000));
}

}  // namespace
