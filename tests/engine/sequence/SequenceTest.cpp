// Timed sequences and delayed calls, driven by the real frame loop.

#include "engine/scene/Time.h"
#include "engine/sequence/Sequence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

// Records the frame number at each step of its sequences.
class Stepper : public engine::Behaviour {
public:
    // Holds frame numbers, except in DeactivateSelfThenWait, which adds plain markers to show how
    // far it got.
    std::vector<std::uint64_t> steps;

    // The first entry is made inside StartSequence and the second on resuming, so their difference
    // is the length of the wait in frames.
    engine::Sequence WaitOnce(float seconds) {
        steps.push_back(engine::Time::frameCount());
        co_await engine::Seconds(seconds);
        steps.push_back(engine::Time::frameCount());
    }
    // Adds one entry before each wait. After the last entry there is one more resume, which only
    // ends the loop.
    engine::Sequence EveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back(engine::Time::frameCount());
            co_await engine::NextFrame();
        }
    }
    engine::Sequence DeactivateSelfThenWait() {
        steps.push_back(1);
        gameObject().SetActive(false);
        steps.push_back(2);  // still runs: the stop takes effect at the next wait
        co_await engine::NextFrame();
        steps.push_back(3);
    }
    // Counts into a variable that outlives the behaviour.
    static engine::Sequence CountFrames(int* counter) {
        for (;;) {
            ++*counter;
            co_await engine::NextFrame();
        }
    }
    // The inner sequence runs its first step at once, nested in the first step of this one.
    engine::Sequence StartsAnother() {
        StartSequence(EveryFrame(2));
        co_await engine::NextFrame();
    }
    void Ping() { steps.push_back(engine::Time::frameCount()); }
};

class SequenceTest : public testing_support::EngineFixture {
protected:
    // The reference is good only while the scene holds the object; tests that destroy it must not
    // touch the stepper afterwards.
    Stepper& Spawn() {
        Stepper* created = nullptr;
        Load([&](engine::Scene& s) { created = &s.CreateObject("S").AddComponent<Stepper>(); });
        return *created;
    }
};

// `framesLater` counts from the frame in which the sequence was started.
struct WaitCase {
    float seconds;
    float dt;
    std::uint64_t framesLater;
};

class SequenceWaitTest : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SequenceWaitTest, WaitResumesInTheFirstFrameThatReachesItsEnd) {
    const WaitCase& c = GetParam();
    Stepper& stepper = Spawn();
    stepper.StartSequence(stepper.WaitOnce(c.seconds));
    ASSERT_EQ(stepper.steps.size(), 1u) << "the first step runs inside StartSequence";
    // Stops one frame short of the expected one, to catch an early resume. For a wait of one frame
    // this runs no frames at all.
    Frames(static_cast<int>(c.framesLater) - 1, c.dt);
    EXPECT_EQ(stepper.steps.size(), 1u) << "resumed a frame early";
    Frames(1, c.dt);
    ASSERT_EQ(stepper.steps.size(), 2u) << "not resumed on time";
    EXPECT_EQ(stepper.steps[1] - stepper.steps[0], c.framesLater);
}

// A wait ends in the first frame at or past its time: 0.05 s at 0.02 s per frame is 2.5 frames, so
// 3. Zero seconds still costs one frame. The 900-frame case would show rounding errors that add up
// over a long wait.
INSTANTIATE_TEST_SUITE_P(Waits, SequenceWaitTest,
                         ::testing::Values(WaitCase{0.5f, 1.0f / 60.0f, 30}, WaitCase{1.0f, 0.02f, 50},
                                           WaitCase{0.1f, 1.0f / 30.0f, 3}, WaitCase{0.05f, 0.02f, 3},
                                           WaitCase{15.0f, 1.0f / 60.0f, 900}, WaitCase{0.0f, 0.02f, 1}));

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
    Stepper& stepper = Spawn();
    stepper.StartSequence(stepper.EveryFrame(3));
    // One frame more than the sequence needs, to show that nothing is added after its end. The
    // first entry is 0 because it is made before any frame has run.
    Frames(4);
    EXPECT_THAT(stepper.steps, ElementsAre(0u, 1u, 2u));
}

TEST_F(SequenceTest, DisablingTheBehaviourKeepsItsSequencesRunning) {
    Stepper& stepper = Spawn();
    stepper.StartSequence(stepper.EveryFrame(3));
    stepper.enabled = false;
    Frames(3);
    EXPECT_EQ(stepper.steps.size(), 3u);
}

TEST_F(SequenceTest, DeactivatingOrStoppingEndsTheSequences) {
    Stepper& stepper = Spawn();
    stepper.StartSequence(stepper.EveryFrame(10));
    Frames(1);
    stepper.gameObject().SetActive(false);
    stepper.gameObject().SetActive(true);
    Frames(3);
    // One entry from the start and one from the single frame before deactivation. Activating the
    // object again does not bring the sequence back.
    EXPECT_EQ(stepper.steps.size(), 2u);

    stepper.StartSequence(stepper.EveryFrame(10));
    stepper.StopAllSequences();
    Frames(3);
    // The third entry comes from the first step, which ran inside StartSequence before the stop
    // could act.
    EXPECT_EQ(stepper.steps.size(), 3u);
}

TEST_F(SequenceTest, DestroyEndsTheSequences) {
    Stepper& stepper = Spawn();
    int counted = 0;
    // The counter is a local of the test because the stepper is gone by the time it is checked.
    stepper.StartSequence(Stepper::CountFrames(&counted));
    scene().Destroy(stepper.gameObject());
    Frames(4);
    EXPECT_EQ(counted, 2) << "the first step and the resume in the frame that destroyed it";
    EXPECT_EQ(scene().Find("S"), nullptr);
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectRunsToItsNextWait) {
    Stepper& stepper = Spawn();
    stepper.StartSequence(stepper.DeactivateSelfThenWait());
    // The marker 3 must stay away: the sequence is dropped at its wait and not resumed.
    Frames(2);
    EXPECT_THAT(stepper.steps, ElementsAre(1u, 2u));
}

TEST_F(SequenceTest, ASequenceStartedFromASequenceWaitsForTheNextPass) {
    Stepper& stepper = Spawn();
    stepper.StartSequence(stepper.StartsAnother());
    // This 0 comes from the inner sequence; the outer one records nothing itself.
    EXPECT_THAT(stepper.steps, ElementsAre(0u));
    Frames(2);
    EXPECT_THAT(stepper.steps, ElementsAre(0u, 1u));
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectDoesNothing) {
    Stepper& stepper = Spawn();
    stepper.gameObject().SetActive(false);
    // Not even the first step runs, although on an active object it would run inside this call.
    stepper.StartSequence(stepper.EveryFrame(2));
    EXPECT_TRUE(stepper.steps.empty());
}

TEST_F(SequenceTest, InvokeCallsOnceAfterTheDelayAndNotAfterDestroy) {
    Stepper& stepper = Spawn();
    stepper.Invoke(&Stepper::Ping, 0.5f);
    EXPECT_TRUE(stepper.IsInvoking());
    // 29 frames at 1/60 s make about 0.483 s, just short of the delay. The call is due in frame
    // 30.
    Frames(29);
    EXPECT_TRUE(stepper.steps.empty());
    // Runs past the due frame, so a call that repeated would leave more than one entry.
    Frames(5);
    EXPECT_THAT(stepper.steps, ElementsAre(30u));
    EXPECT_FALSE(stepper.IsInvoking());

    stepper.Invoke(&Stepper::Ping, 0.1f);
    stepper.CancelInvoke();
    // Leaves one call pending when the object is destroyed. It would fall due in the sixth of the
    // ten frames below.
    stepper.Invoke(&Stepper::Ping, 0.1f);
    scene().Destroy(stepper.gameObject());
    Frames(10);  // destroyed at the end of the first frame; the call must not reach freed memory
    EXPECT_EQ(scene().Find("S"), nullptr);
}

}  // namespace
