// The order of a frame and the fixed physics steps inside it.

#include "engine/app/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/scene/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Time.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using ::testing::ElementsAre;
using testing_support::Journal;
using testing_support::Recorder;

// Writes each frame moment it is called at into the journal of the behaviour that created it.
class PhaseRecorder : public engine::SceneSystem {
public:
    explicit PhaseRecorder(engine::Scene&) {}
    // Null until a test sets it, and Note then writes nothing. The fixed-step tests leave it so
    // and use only the counter.
    Journal* journal = nullptr;
    int fixedSteps = 0;
    void FixedStep(float step) override {
        ++fixedSteps;
        // Holds for each step in all the tests here: a longer or shorter frame changes how many
        // steps run, not how long one is.
        EXPECT_FLOAT_EQ(step, 0.02f);
        Note("FixedStep");
    }
    void DeliverPointer(const std::optional<engine::Ray>&) override { Note("DeliverPointer"); }
    void AfterUpdate() override { Note("AfterUpdate"); }
    void AfterLateUpdate() override { Note("AfterLateUpdate"); }
    void Draw() override { Note("Draw"); }

private:
    void Note(const char* what) {
        if (journal) journal->push_back(what);
    }
};

// Adds to the recorder a sequence that writes a line each time it resumes, which shows where
// sequences run within a frame.
class SequencedRecorder : public Recorder {
public:
    using Recorder::Recorder;
    void Start() override {
        Recorder::Start();
        StartSequence(EachFrame());
    }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // Waits before it notes, so starting the sequence writes nothing itself. The loop has no end
    // of its own: the sequence lasts as long as its behaviour.
    engine::Sequence EachFrame() {
        for (;;) {
            co_await engine::NextFrame();
            Note("Sequence");
        }
    }
};

class EngineTest : public testing_support::EngineFixture {
protected:
    Journal journal;
};

TEST_F(EngineTest, AFrameRunsItsMomentsInOrder) {
    SequencedRecorder* recorder = nullptr;
    Load([&](engine::Scene& s) { recorder = &s.CreateObject("R").AddComponent<SequencedRecorder>(journal, "R"); });
    scene().System<PhaseRecorder>().journal = &journal;
    // The first frame takes up Start and launches the sequence. The journal is cleared after it so
    // that the second frame shows only the moments of an ordinary frame.
    Frames(1, 0.02f);
    journal.clear();
    // The object is marked for destruction before the frame, yet it still gets its whole frame;
    // OnDisable and OnDestroy follow only after Draw.
    scene().Destroy(recorder->gameObject());
    Frames(1, 0.02f);
    EXPECT_THAT(journal, ElementsAre("FixedStep", "DeliverPointer", "R.Update", "AfterUpdate", "R.Sequence",
                                     "R.LateUpdate", "AfterLateUpdate", "Draw", "R.OnDisable", "R.OnDestroy"));
}

struct StepCase {
    float dt;
    int frames;
    int expectedSteps;
};

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, StepsKeepPaceWithFrameTimeWithoutDrift) {
    Load([](engine::Scene&) {});
    PhaseRecorder& phases = scene().System<PhaseRecorder>();
    Frames(GetParam().frames, GetParam().dt);
    EXPECT_EQ(phases.fixedSteps, GetParam().expectedSteps);
}

// A second of frames at 60 or 30 per second gives 50 steps of 0.02 s. Seven frames of 0.01 s make
// 0.07 s, so 3 steps with 0.01 s left over. A frame of 1 s would need 50 steps but is held to the
// cap, and the second such frame is capped as well.
INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedStepTest,
                         ::testing::Values(StepCase{0.02f, 100, 100}, StepCase{1.0f / 60.0f, 60, 50},
                                           StepCase{1.0f / 30.0f, 30, 50}, StepCase{0.01f, 7, 3},
                                           StepCase{1.0f, 2, 2 * engine::Engine::kMaxFixedStepsPerFrame}));

TEST_F(EngineTest, TimeCountsFrameSceneAndGameTime) {
    Load([](engine::Scene&) {});
    Frames(30, 0.02f);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.02f);
    // 30 * 0.02 = 0.6 s. The two clocks agree because the scene was loaded before the first frame.
    EXPECT_NEAR(engine::Time::time(), 0.6f, 1e-5f);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.6f, 1e-5f);
    EXPECT_EQ(engine::Time::frameCount(), 30u);
}

}  // namespace

namespace {

// A load writes one line with the scene, its object count, the time and what became of the navmesh to
// the log file (and standard error), not to the lines that dumps report.
TEST(EngineLoadTest, ALoadByBuildIndexLogsItsSceneObjectsAndTime) {
    const auto session = testing_support::OpenTestSession(7);
    const testing_support::TempFolder folder;
    const std::filesystem::path logFile = folder / "nightwake.log";
    ASSERT_TRUE(engine::SetDebugLogFile(logFile.string()));
    // Stands in for scene files: the engine calls it with the build index, here 2, which gives the
    // name "level2". The child counts as an object of its own, so the log line must say 3.
    engine::Engine engine([](int buildIndex) {
        auto scene = std::make_unique<engine::Scene>("level" + std::to_string(buildIndex), buildIndex);
        engine::GameObject& parent = scene->CreateObject("Parent");
        scene->CreateObject("Child", &parent.transform());
        scene->CreateObject("Other");
        return scene;
    });
    ASSERT_TRUE(engine.scenes().LoadNow(2));
    // Closed before reading, so that the line has reached the file.
    engine::CloseDebugLogFile();
    std::ifstream in(logFile);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // The pattern must match the whole line. Only the milliseconds vary, and they carry one
    // decimal.
    EXPECT_THAT(line,
                ::testing::MatchesRegex("scene level2 loaded: 3 objects in [0-9]+\\.[0-9] ms, no navmesh"));
    EXPECT_TRUE(engine::DebugLogLines().empty());
    engine.scenes().UnloadCurrent();
}

}  // namespace
