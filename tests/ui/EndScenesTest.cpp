// The end scenes' timelines: the reports at 20 s (lose) and 30 s (win), their retries 3 s later when
// signed out, the return to the menu at 25 s and 90 s, and what each does to the sound.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameTimer.h"
#include "engine/audio/AudioListener.h"
#include "tests/services/GameServicesFixture.h"
#include "ui/LoseScene.h"
#include "ui/WinScene.h"

namespace {

using services_test::ClientCall;

struct Timeline {
    const char* label;
    bool win;
    bool signedIn;
    float reportedAt;               // scene time of the reports
    std::vector<std::string> sent;  // what reaches the client then, in order
    float menuAt;                   // scene time of the menu's load
};

void PrintTo(const Timeline& t, std::ostream* out) {
    *out << t.label;
}

class EndScenesTest : public services_test::GameServicesFixture,
                      public ::testing::WithParamInterface<Timeline> {
protected:
    EndScenesTest() {
        engine_.scenes().SetBuilder([this](int buildIndex) {
            menuLoadedAt = engine::Time::timeSinceLevelLoad();
            requestedScenes.push_back(buildIndex);
            return std::make_unique<engine::Scene>("requested", buildIndex);
        });
    }
    ~EndScenesTest() override {
        engine::AudioListener::pause = false;
        engine::AudioListener::volume = 1.0f;
    }

    std::vector<int> requestedScenes;
    float menuLoadedAt = -1.0f;
};

TEST_P(EndScenesTest, ReportsAndReturnsToTheMenuOnTime) {
    const Timeline& t = GetParam();
    client->signedIn = t.signedIn;
    game::GameTimer::playTime = 59.9f;
    Load([&](engine::Scene& s) {
        auto& controller = s.CreateObject("End");
        controller.AddComponent<game::GPGSManager>();
        if (t.win) {
            controller.AddComponent<game::WinScene>();
        } else {
            controller.AddComponent<game::LoseScene>();
        }
    });
    Frames(1);
    calls.clear();  // the manager's own sign-in at creation

    const auto reports = [&] {
        std::vector<std::string> sent;
        for (const ClientCall& call : calls) {
            if (call.what == "Progress" || call.what == "Score") sent.push_back(call.what + " " + call.id);
        }
        return sent;
    };
    // A delay ends in the first frame at or past it; the frame times summed may fall just short of it.
    const float frame = 1.5f / 60.0f;
    Frames(static_cast<int>((t.reportedAt - 0.1f) * 60.0f));
    EXPECT_THAT(reports(), ::testing::IsEmpty()) << "nothing before " << t.reportedAt << " s";
    Frames(12);
    EXPECT_EQ(reports(), t.sent);
    for (const ClientCall& call : calls) {
        if (call.what == "Progress" || call.what == "Score") {
            EXPECT_NEAR(call.sceneTime, t.reportedAt, frame) << call.what;
        }
        if (call.what == "Score") {
            EXPECT_EQ(call.score, 59000);
        }
    }
    EXPECT_TRUE(requestedScenes.empty()) << "the reports come before the menu";
    Frames(static_cast<int>((t.menuAt - t.reportedAt) * 60.0f) + 6);
    ASSERT_THAT(requestedScenes, ::testing::ElementsAre(0));
    EXPECT_NEAR(menuLoadedAt, t.menuAt, frame);
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, EndScenesTest,
    ::testing::Values(Timeline{"WinSignedIn", true, true, 30.0f, {"Progress win", "Score time"}, 90.0f},
                      Timeline{"WinSignedOut", true, false, 33.0f, {"Progress win", "Score time"}, 90.0f},
                      Timeline{"LoseSignedIn", false, true, 20.0f, {"Progress loss"}, 25.0f},
                      Timeline{"LoseSignedOut", false, false, 23.0f, {"Progress loss"}, 25.0f}),
    [](const auto& info) { return std::string(info.param.label); });

class EndSceneSoundTest : public services_test::GameServicesFixture {
protected:
    ~EndSceneSoundTest() override {
        engine::AudioListener::pause = false;
        engine::AudioListener::volume = 1.0f;
    }
};

TEST_F(EndSceneSoundTest, TheWinSceneRestoresTheVolumeButLeavesSoundOffSilent) {
    engine::AudioListener::volume = 0.1f;  // lowered by the escape's fade
    engine::AudioListener::pause = true;   // sound switched off in the settings
    Load([](engine::Scene& s) { s.CreateObject("End").AddComponent<game::WinScene>(); });
    Frames(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume, 1.0f);
    Frames(60 * 40);
    EXPECT_TRUE(engine::AudioListener::pause);
}

TEST_F(EndSceneSoundTest, TheLoseSceneFallsSilentAtTwentySecondsWhateverTheSetting) {
    Load([](engine::Scene& s) { s.CreateObject("End").AddComponent<game::LoseScene>(); });
    Frames(60 * 20 - 6);
    EXPECT_FALSE(engine::AudioListener::pause);
    Frames(12);
    EXPECT_TRUE(engine::AudioListener::pause);
}

TEST_F(EndSceneSoundTest, AReportWithoutALiveManagerIsDroppedQuietly) {
    Load([](engine::Scene& s) { s.CreateObject("End").AddComponent<game::WinScene>(); });
    client->signedIn = true;
    Frames(60 * 31);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
