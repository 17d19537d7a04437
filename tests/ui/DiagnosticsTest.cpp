// The developers' diagnostics: the ten-frame average frame rate in the top-left corner, and the key 3 to
// key 4 stopwatch in the debug log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/DebugLog.h"
#include "engine/ui/GUI.h"
#include "tests/support/EngineFixture.h"
#include "ui/AverageFPS.h"
#include "ui/quickthingtest.h"

namespace {

using engine::GUI;

// Drives two developer tools frame by frame and checks what they put out: the labels drawn by the
// frame-rate counter and the lines logged by the stopwatch. The counter's tests choose the frame
// time themselves, so the expected rate is exact arithmetic. The stopwatch's tests feed key
// presses at chosen frames and turn the logged lines back into numbers. The log and the keyboard
// state are global, so the stopwatch fixture clears or releases them around each run.
class AverageFPSTest : public testing_support::EngineFixture {};

TEST_F(AverageFPSTest, ClimbsOverTheFirstTenFramesThenShowsTheAverage) {
    game::AverageFPS* counter = nullptr;
    Load([&](engine::Scene& s) { counter = &s.CreateObject("FPS").AddComponent<game::AverageFPS>(); });
    for (int frame = 1; frame <= 12; ++frame) {
        Frames(1, 1.0f / 30.0f);
        // The sum is divided by ten from the start, while the unfilled entries are still 0. After
        // frame 4 at 30 a second it is 4 * 30 / 10 = 12; from frame 10 on all entries hold 30, and
        // overwriting them changes nothing.
        const int expected = frame < 10 ? 3 * frame : 30;
        ASSERT_EQ(GUI::labelCount(), 1);
        EXPECT_EQ(GUI::labels()[0].text, std::to_string(expected)) << "frame " << frame;
    }
    const engine::Rect place = GUI::labels()[0].position;
    // y counts up from the bottom of the screen, so the rectangle's top edge is y + 1024, which is
    // the screen's height less 10.
    EXPECT_EQ(place, (engine::Rect{10.0f, engine::Screen::height() - 10.0f - 1024.0f, 1024.0f, 1024.0f}))
        << "10 pixels from the top-left corner";
}

// The index moves on before the entry is written, so entry 0 is filled last in the first round.
// One frame of 0.05 s is a rate of 20, and 20 / 10 gives the average of 2.
TEST_F(AverageFPSTest, TheFirstFrameWritesTheSecondEntry) {
    game::AverageFPS* counter = nullptr;
    Load([&](engine::Scene& s) { counter = &s.CreateObject("FPS").AddComponent<game::AverageFPS>(); });
    Frames(1, 0.05f);
    EXPECT_EQ(counter->i, 1);
    EXPECT_FLOAT_EQ(counter->fps[0], 0.0f);
    EXPECT_FLOAT_EQ(counter->fps[1], 20.0f);
    EXPECT_FLOAT_EQ(counter->averageFPS, 2.0f);
}

class StopwatchTest : public testing_support::EngineFixture {
protected:
    StopwatchTest() {
        engine::ClearDebugLogLines();
        engine::SetDebugLogEcho(false);
    }
    ~StopwatchTest() override { engine::SetDebugLogEcho(true); }

    // Runs `count` frames pressing the keys given for each 0-based frame; returns the logged differences.
    std::vector<float> Run(int count, const std::map<int, std::vector<const char*>>& presses) {
        Load([](engine::Scene& s) { s.CreateObject("Stopwatch").AddComponent<game::quickthingtest>(); });
        // Drops the lines of an earlier run, and anything logged while loading, so that only this
        // run's presses are counted.
        engine::ClearDebugLogLines();
        Frames(count, kDt, [&](int frame) {
            engine::Input::BeginFrame();
            // Both keys are let go in each frame before the listed ones go down. Without this a
            // key pressed at frame 10 would still be held at frame 70, and pressing it again would
            // not be a new press.
            for (const char* key : {"3", "4"}) engine::Input::ReleaseKey(key);
            if (auto found = presses.find(frame); found != presses.end()) {
                for (const char* key : found->second) engine::Input::PressKey(key);
            }
        });
        std::vector<float> logged;
        // stof throws when a line does not begin with a number, so an unexpected message fails the
        // test.
        for (const std::string& line : engine::DebugLogLines()) logged.push_back(std::stof(line));
        return logged;
    }
};

TEST_F(StopwatchTest, LogsTheTimeFromThreeToFour) {
    struct Case {
        const char* label;
        std::map<int, std::vector<const char*>> presses;
        std::vector<float> logged;
    };
    const float frame = kDt;
    // Each expected time is the difference of the frame numbers: 40 - 10 = 30 frames. For both
    // keys in one frame the 0 shows that the 3 is taken before the 4 is measured.
    const std::vector<Case> cases = {
        {"three then four", {{10, {"3"}}, {40, {"4"}}}, {30 * frame}},
        {"both in one frame", {{10, {"3", "4"}}}, {0.0f}},
        {"four twice: growing from the same three",
         {{10, {"3"}}, {40, {"4"}}, {70, {"4"}}},
         {30 * frame, 60 * frame}},
        {"three again restarts", {{10, {"3"}}, {40, {"3"}}, {46, {"4"}}}, {6 * frame}},
    };
    for (const Case& c : cases) {
        // 80 frames reach past the latest press, at frame 70.
        const std::vector<float> logged = Run(80, c.presses);
        ASSERT_EQ(logged.size(), c.logged.size()) << c.label;
        for (std::size_t i = 0; i < logged.size(); ++i) EXPECT_NEAR(logged[i], c.logged[i], 1e-4f) << c.label;
    }
}

TEST_F(StopwatchTest, FourBeforeAnyThreeLogsTheGameClock) {
    // The session's clock starts at 0 with this test; frame 29 ends at 30 frame times.
    EXPECT_THAT(Run(40, {{29, {"4"}}}), ::testing::ElementsAre(::testing::FloatNear(30 * kDt, 1e-4f)));
}

}  // namespace
