// The lifecycle and frame order that every behaviour relies on.

#include "engine/scene/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "tests/engine/scene/Recorder.h"
#include "tests/support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Journal;
using testing_support::Recorder;

// Runs small scenes through the engine and checks the exact order of lifecycle calls. Each test
// builds its objects inside the Load callback, where Recorder components get the shared journal
// and a short name and write entries such as "A.Awake" into it. Load has already delivered Awake
// and OnEnable when it returns, and Frames then advances the loop, so a test that cares only about
// later events clears the journal in between. References taken in the callback are used after it,
// as long as the scene still holds the object.
class SceneTest : public testing_support::EngineFixture {
protected:
    Journal journal;
};

TEST_F(SceneTest, LoadWakesAllThenEnablesAllThenStartsBeforeFirstUpdate) {
    Load([&](engine::Scene& s) {
        s.CreateObject("A").AddComponent<Recorder>(journal, "A");
        s.CreateObject("B").AddComponent<Recorder>(journal, "B");
    });
    // Both Awakes come before either OnEnable, so waking starts only once the callback has built
    // everything. An Awake can therefore find objects created after its own.
    EXPECT_THAT(journal, ElementsAre("A.Awake", "B.Awake", "A.OnEnable", "B.OnEnable"));
    journal.clear();
    // Two frames are needed to show that Start comes once: the second frame adds only Update and
    // LateUpdate entries.
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                     "B.LateUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(SceneTest, ComponentsOfInactiveObjectsWaitForActivation) {
    Recorder* child = nullptr;
    Load([&](engine::Scene& s) {
        auto& parent = s.CreateObject("Parent");
        // The parent is inactive before the child exists, so the child's component is held back
        // from the beginning, not woken and then disabled.
        parent.SetActive(false);
        child = &s.CreateObject("Child", &parent.transform()).AddComponent<Recorder>(journal, "Child");
    });
    Frames(3);
    EXPECT_THAT(journal, IsEmpty());
    // The child's own flag stays true; only the parent makes it inactive in the hierarchy. That is
    // why activating the parent alone is enough below.
    EXPECT_TRUE(child->gameObject().activeSelf());
    EXPECT_FALSE(child->gameObject().activeInHierarchy());

    scene().Find("Parent")->SetActive(true);
    // No frame runs between SetActive and this check, so Awake and OnEnable happen inside the
    // call. Start is left to the next frame.
    EXPECT_THAT(journal, ElementsAre("Child.Awake", "Child.OnEnable"));
    journal.clear();
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Child.Start", "Child.Update", "Child.LateUpdate"));
}

TEST_F(SceneTest, DisabledBehaviourWakesButDoesNotRunUntilEnabled) {
    Recorder* recorder = nullptr;
    Load([&](engine::Scene& s) {
        recorder = &s.CreateObject("A").AddComponent<Recorder>(journal, "A");
        // This is set while the scene is still being built, before anything wakes, so OnEnable is
        // skipped altogether instead of being followed by an OnDisable.
        recorder->enabled = false;
    });
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("A.Awake"));
    recorder->enabled = true;
    recorder->enabled = true;  // no change, no second OnEnable
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
}

TEST_F(SceneTest, BehaviourEnabledDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    Recorder* late = nullptr;
    Load([&](engine::Scene& s) {
        // `late` comes after the enabler in creation order, so the same Update pass would reach it.
        auto& enabler = s.CreateObject("Enabler").AddComponent<Recorder>(journal, "E");
        late = &s.CreateObject("Late").AddComponent<Recorder>(journal, "L");
        late->enabled = false;
        // The lambda reads the local pointer by reference when Update runs, so `late` must stay in
        // scope for as long as frames are run.
        enabler.onUpdate = [&] { late->enabled = true; };
    });
    journal.clear();
    Frames(1);
    // L.OnEnable sits between E.Update and E.LateUpdate because setting `enabled` calls it at
    // once. L gets neither Update nor LateUpdate in this frame, as it has not started.
    EXPECT_THAT(journal, ElementsAre("E.Start", "E.Update", "L.OnEnable", "E.LateUpdate"));
    journal.clear();
    Frames(1);
    // L.Start comes ahead of E.Update: pending starts run before the whole Update pass, not just
    // before the behaviour's own Update.
    EXPECT_THAT(journal, ElementsAre("L.Start", "E.Update", "L.Update", "E.LateUpdate", "L.LateUpdate"));
}

TEST_F(SceneTest, ComponentAddedAtRunTimeWakesAtOnce) {
    Load([](engine::Scene& s) { s.CreateObject("Host"); });
    scene().Find("Host")->AddComponent<Recorder>(journal, "New");
    EXPECT_THAT(journal, ElementsAre("New.Awake", "New.OnEnable"));
}

TEST_F(SceneTest, DeactivationDisablesTheSubtreeAndReactivationEnablesItAgain) {
    Load([&](engine::Scene& s) {
        auto& root = s.CreateObject("Root");
        s.CreateObject("Kid", &root.transform()).AddComponent<Recorder>(journal, "Kid");
    });
    Frames(1);
    journal.clear();
    scene().Find("Root")->SetActive(false);
    // This frame passes with the root inactive and must add nothing to the journal. Coming back
    // gives OnEnable but no second Awake.
    Frames(1);
    scene().Find("Root")->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Kid.OnDisable", "Kid.OnEnable"));
}

TEST_F(SceneTest, FocusReachesDisabledBehavioursOfActiveObjectsOnly) {
    Load([&](engine::Scene& s) {
        s.CreateObject("On").AddComponent<Recorder>(journal, "On");
        // Disabled component on an active object: it still hears about focus, unlike Update, which
        // it would not get.
        s.CreateObject("Off").AddComponent<Recorder>(journal, "Off").enabled = false;
        auto& hidden = s.CreateObject("Hidden");
        hidden.AddComponent<Recorder>(journal, "Hidden");
        // Here the object itself is inactive, and that is what keeps the focus message away.
        hidden.SetActive(false);
    });
    journal.clear();
    engine_.SetFocus(false);
    EXPECT_THAT(journal, ElementsAre("On.Focus(false)", "Off.Focus(false)"));
}

TEST_F(SceneTest, DestroyAfterDelayRunsAtTheEndOfTheDueFrameAndEmptiesReferences) {
    // Ref is used instead of a raw pointer because it tests false once its target is destroyed,
    // which the end of this test checks.
    engine::Ref<Recorder> recorder;
    engine::Ref<engine::GameObject> child;
    Load([&](engine::Scene& s) {
        auto& object = s.CreateObject("Doomed");
        recorder = &object.AddComponent<Recorder>(journal, "D");
        child = &s.CreateObject("Child", &object.transform());
    });
    Frames(1);
    scene().Destroy(recorder->gameObject(), 0.1f);  // 6 frames at 1/60
    Frames(5);
    // Five frames make about 0.083 s, still short of 0.1 s, so the object must be alive here.
    EXPECT_TRUE(recorder);
    journal.clear();
    Frames(1);
    // The due frame still gives the object its Update and LateUpdate; OnDisable and OnDestroy
    // follow after them.
    EXPECT_THAT(journal, ElementsAre("D.Update", "D.LateUpdate", "D.OnDisable", "D.OnDestroy"));
    EXPECT_FALSE(recorder);
    // Only the parent was passed to Destroy; the child goes with it.
    EXPECT_FALSE(child);
    EXPECT_EQ(scene().Find("Doomed"), nullptr);
    EXPECT_EQ(scene().Find("Doomed/Child"), nullptr);
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsObject) {
    engine::Ref<Recorder> recorder;
    Load([&](engine::Scene& s) { recorder = &s.CreateObject("Host").AddComponent<Recorder>(journal, "R"); });
    // Destroy without a delay still needs a frame to pass, since the removal happens at the
    // frame's end.
    scene().Destroy(*recorder);
    Frames(1);
    EXPECT_FALSE(recorder);
    ASSERT_NE(scene().Find("Host"), nullptr);
    EXPECT_EQ(scene().Find("Host")->GetComponent<Recorder>(), nullptr);
}

TEST_F(SceneTest, LookupOnObjectsChildrenAndScene) {
    Load([&](engine::Scene& s) {
        auto& root = s.CreateObject("Root");
        auto& inactive = s.CreateObject("Inactive", &root.transform());
        inactive.AddComponent<Recorder>(journal, "I");
        inactive.SetActive(false);
        auto& active = s.CreateObject("Active", &root.transform());
        active.AddComponent<Recorder>(journal, "A");
        active.tag = "Player";
    });
    engine::GameObject& root = *scene().Find("Root");
    // GetComponent looks at the object alone, so recorders on the children do not count.
    EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
    // The inactive child was created first, yet the active one is returned. With `true` the
    // inactive one is no longer skipped and wins by its order.
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), scene().Find("Root/Active")->GetComponent<Recorder>());
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(true),
              scene().Find("Root/Inactive")->GetComponent<Recorder>());
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(scene().FindWithTag("Player"), scene().Find("Root/Active"));
    // Find sees inactive objects by default, as the lookups above rely on; `false` leaves them
    // out.
    EXPECT_EQ(scene().Find("Root/Inactive", false), nullptr);
    EXPECT_EQ(scene().Find("Root/Missing"), nullptr);
}

TEST_F(SceneTest, SceneLoadWaitsForTheEndOfTheFrameAndUnloadsTheOldScene) {
    // A static needs no capture in the onUpdate lambda, and its value must outlast the scene that
    // set it.
    static int survivingStatic = 0;
    engine_.scenes().SetBuilder([this](int index) {
        auto next = std::make_unique<engine::Scene>("next", index);
        next->CreateObject("New").AddComponent<Recorder>(journal, "New");
        return next;
    });
    Load([&](engine::Scene& s) {
        auto& old = s.CreateObject("Old").AddComponent<Recorder>(journal, "Old");
        old.onUpdate = [] {
            survivingStatic = 42;
            engine::SceneManager::LoadScene(2);
        };
    });
    Frames(1);
    // One frame is enough for the swap. LoadScene was called in the middle of Update, so it only
    // records the request.
    ASSERT_EQ(scene().buildIndex(), 2);
    EXPECT_EQ(survivingStatic, 42);
    // The level clock starts again with the new scene, while the overall clock keeps running.
    EXPECT_FLOAT_EQ(engine::Time::timeSinceLevelLoad(), 0.0f);
    EXPECT_GT(engine::Time::time(), 0.0f);
    Frames(2);
    // The old scene finishes its frame with LateUpdate and is torn down before the new one wakes.
    // The new scene wakes in that same frame but starts in the next, so two more frames give it
    // two Updates.
    EXPECT_THAT(journal, ElementsAre("Old.Awake", "Old.OnEnable", "Old.Start", "Old.Update", "Old.LateUpdate",
                                     "Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable", "New.Start",
                                     "New.Update", "New.LateUpdate", "New.Update", "New.LateUpdate"));
}

TEST_F(SceneTest, AnUnknownBuildIndexKeepsTheCurrentScene) {
    Load([](engine::Scene& s) { s.CreateObject("Stay"); });
    // This test sets no builder for index 9, so the request can't be met and the frame must end
    // with the old scene still in place.
    engine::SceneManager::LoadScene(9);
    Frames(1);
    EXPECT_NE(scene().Find("Stay"), nullptr);
}

}  // namespace
