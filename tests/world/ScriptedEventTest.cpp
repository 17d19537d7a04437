// Scripted scares: the fade-in's timing, its curve and its handedness, its end that leaves the view where
// the fade held it, and a fade that never ends; the monster scare's timing, without a mesh too, its flag
// stored at the entry and a second entry within it; the gate crash's three stages and its restore through
// "Gate Crash"; the big monster's one scream; bodies other than the player's.

#include "world/ScriptedEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/MainMenu.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "player/HeadBobber.h"
#include "tests/engine/navigation/TestLevel.h"
#include "tests/world/WorldFixture.h"

namespace {

using engine::Vec3;

// The rig starts at kAway and returns there between entries. Events that need an entry sit at
// kEvent, 6 units further along z. With the 2-unit trigger boxes used here, a box at kEvent spans
// z 7 to 9, so a body at kAway (z 2) is clear of it and the next move to kEvent counts as a new
// entry.
constexpr Vec3 kAway{15.0f, 1.0f, 2.0f};
constexpr Vec3 kEvent{15.0f, 1.0f, 8.0f};
constexpr Vec3 kFigureStart{5.0f, 0.0f, 10.0f};
constexpr Vec3 kFigureTarget{25.0f, 0.0f, 10.0f};
constexpr Vec3 kEnemyTarget{5.0f, 0.0f, 20.0f};
constexpr float kGateStageSpacing = 4.0f;  // the gate crash's volumes lie this far apart along z
// Playback position, in seconds, at which the tests expect the breathing to begin. The crawling is
// expected to begin at 0.
constexpr float kBreathingStart = 3.0f;
constexpr float kCombinedDelay = 0.5f;  // the scare on the gate-crash object
constexpr float kCombinedDuration = 1.0f;

// A ten-second silent clip, long enough to start the breathing 3 s in.
engine::AudioSource& AddLongSound(engine::GameObject& object) {
    // The clip holds 10000 samples on one channel at 1000 Hz, which gives 10 s. The breathing,
    // begun at 3 s, therefore has 7 s left and is still playing when the tests look at it, even in
    // the run with a second entry.
    auto& sound = testing_support::AddSound(object);
    sound.clip =
        std::make_shared<engine::AudioClip>("long silence", 1, 1000, std::vector<std::int16_t>(10000));
    return sound;
}

// The released monster as the gate crash sees it; its start stores the release, as the monster's
// hunting does when it first starts.
class ReleasedMonster : public world_test::StandInMonster {
public:
    // The monster's object is built inactive, so this does not run until the event activates it.
    // "Gate Crash" thus becomes 1 through the crash and not through the earlier stages, which the
    // restore test relies on.
    void Start() override { engine::Store::SetInt("Gate Crash", 1); }
};

class ScriptedEventTest : public world_test::WorldFixture {
protected:
    // rightLeft is static and the input axes are global, so both would leak into the next test.
    // The handedness tests set the first to false and the look test moves an axis.
    void TearDown() override {
        game::MainMenu::rightLeft = true;
        engine::Input::Reset();
        WorldFixture::TearDown();
    }

    // An event object named `name` at `at`.
    game::ScriptedEvent& AddEvent(engine::Scene& s, const char* name, Vec3 at) {
        // The object's name matters beyond lookup: the tests read the event's stored flag under
        // the same string, as with "Crawler Scare" and "Big Monster". `event` points at the event
        // added last, so a rebuilt scene replaces it.
        auto& object = s.CreateObject(name);
        object.transform().SetPosition(at);
        event = &object.AddComponent<game::ScriptedEvent>();
        return *event;
    }

    // The fade-in over the rig with its controller looking: the falling curve from 1 to 0.2, the overlay
    // and the two inactive control sets.
    void BuildFade(float speed) {
        // The fade has no trigger and starts with the scene. The speed is captured by value, so
        // the builder does not depend on this call's arguments once the call has returned. The
        // scene objects it makes are reached through the fixture's members, which it sets as it
        // runs.
        Build(kAway, [=, this](engine::Scene& s) {
            auto& floor = s.CreateObject("Floor");
            // The floor box is 1 unit thick and centred at y -0.5, so its top lies at y 0 beneath
            // the rig.
            floor.transform().SetPosition({15.0f, -0.5f, 15.0f});
            testing_support::AddBox(floor, Vec3(40.0f, 1.0f, 40.0f));
            auto& bobber = rig.camera->gameObject().AddComponent<game::HeadBobber>();
            auto& toggle = s.CreateObject("Head Bob Toggle").AddComponent<engine::Toggle>();
            toggle.SetIsOn(false);
            rig.controller->headBobber = bobber;
            rig.controller->headBobberToggle = toggle;
            rig.controller->enabled = true;

            auto& fade = AddEvent(s, "Fade In", kAway);
            fade.fadeIn = true;
            fade.fadeInSpeed = speed;
            fade.fadeInCurve =
                engine::AnimationCurve({{0.0f, 1.0f, engine::Keyframe::Interpolation::Linear},
                                        {1.0f, 0.2f, engine::Keyframe::Interpolation::Linear}});
            overlay = &s.CreateObject("Fade Overlay").AddComponent<engine::Image>();
            fade.fadeInImage = *overlay;
            // The loop runs over the addresses of the two members, so one body both creates the
            // object and stores it in the right member. Both sets start inactive, so an active one
            // later shows that the fade has ended.
            for (engine::GameObject** ui : {&rightUI, &leftUI}) {
                *ui = &s.CreateObject(ui == &rightUI ? "Right Controls" : "Left Controls");
                (*ui)->SetActive(false);
            }
            fade.rightUI = rightUI;
            fade.leftUI = leftUI;
        });
    }
    // Degrees of the camera's local rotation about x. The fade tests expect 75 plus twice the
    // curve's value: 77 at the start (curve 1) and 75.4 at the last step (curve 0.2).
    float Pitch() const { return rig.camera->localEulerAngles().x; }
    // The straight line through the two keys given to fadeInCurve, for example 0.6 at t 0.5. It
    // holds for t from 0 to 1; past 1 the tests expect the last key's 0.2, not the line's
    // continuation. Change it together with the keys.
    float Curve(float t) const { return 1.0f - 0.8f * t; }

    // The monster scare: the figure on the navigation test level with its agent, its animator and hidden
    // mesh on a child, the target, and the two sounds.
    void BuildScare(float delay, float duration) {
        // Places the event at kEvent, away from the rig, so nothing is staged until a test moves
        // the body there. The figure's start and target differ only in x (5 to 25), so progress
        // can be read from that one coordinate.
        Build(kAway, [=, this](engine::Scene& s) {
            s.System<engine::NavMeshWorld>().UseGeometry(nav_test::TestLevel());
            auto& figure = s.CreateObject("Crawler");
            figure.transform().SetPosition(kFigureStart);
            agent = &figure.AddComponent<engine::NavMeshAgent>();
            // The agent sits on the parent and the mesh on this child, so the visible body follows
            // the figure as it moves along its path.
            auto& body = s.CreateObject("Crawler Body", &figure.transform());
            animator = &body.AddComponent<engine::Animator>();
            mesh = &body.AddComponent<engine::SkinnedMeshRenderer>();
            mesh->enabled = false;
            auto& target = s.CreateObject("Crawler Target");
            target.transform().SetPosition(kFigureTarget);

            auto& scare = AddEvent(s, "Crawler Scare", kEvent);
            testing_support::AddBox(scare.gameObject(), Vec3(2.0f)).isTrigger = true;
            scare.monsterScare = true;
            scare.monster = figure;
            scare.target = target.transform();
            scare.delay = delay;
            scare.duration = duration;
            scare.skinnedRenderer = *mesh;
            scare.breathingSound = AddLongSound(scare.gameObject());
            scare.crawlingSound = AddLongSound(scare.gameObject());
        });
    }
    // The default of 666 keeps a missing key apart from a stored 1. A stored 0 also reads as
    // false, which lets a test clear the flag and wait for it to be stored again.
    bool Stored(const char* key) const { return engine::Store::GetInt(key, 666) == 1; }

    // The gate crash with its three volumes one behind the other, the gates, the sounds behind the gate
    // and the inactive monster; `bigMonster` adds a scream to the same object, `scare` a monster scare
    // with the figure on the navigation test level.
    void BuildGateCrash(bool bigMonster, bool scare = false) {
        // The volumes are built with the first one enabled and the others disabled, so the stages
        // can be entered in one order. Without `scare`, the agent and animator members are left
        // untouched and must not be used for this scene.
        Build(kAway, [=, this](engine::Scene& s) {
            auto& gate = AddEvent(s, "Gate Crash", kEvent);
            if (scare) {
                s.System<engine::NavMeshWorld>().UseGeometry(nav_test::TestLevel());
                auto& figure = s.CreateObject("Crawler");
                figure.transform().SetPosition(kFigureStart);
                agent = &figure.AddComponent<engine::NavMeshAgent>();
                animator =
                    &s.CreateObject("Crawler Body", &figure.transform()).AddComponent<engine::Animator>();
                auto& target = s.CreateObject("Crawler Target");
                target.transform().SetPosition(kFigureTarget);
                // No skinnedRenderer is assigned here, so this scare runs without a mesh to show.
                gate.monsterScare = true;
                gate.monster = figure;
                gate.target = target.transform();
                gate.delay = kCombinedDelay;
                gate.duration = kCombinedDuration;
                gate.breathingSound = AddLongSound(gate.gameObject());
                gate.crawlingSound = AddLongSound(gate.gameObject());
            }
            gate.gateCrash = true;
            // Pointers to the event's three references let the loop below fill them in stage
            // order.
            engine::Ref<engine::Collider>* volumes[] = {&gate.gateCrashCol0, &gate.gateCrashCol1,
                                                        &gate.gateCrashCol2};
            for (int i = 0; i < 3; ++i) {
                auto& box = testing_support::AddBox(gate.gameObject(), Vec3(2.0f));
                box.isTrigger = true;
                // The offsets along z are 0, 4 and 8, which puts the volumes at z 8, 12 and 16 in
                // the world. At 2 units deep they leave a gap of 2 between neighbours, so a body
                // standing at one centre is not inside the next.
                box.center = {0.0f, 0.0f, kGateStageSpacing * i};
                box.enabled = i == 0;
                *volumes[i] = box;
                col[i] = &box;
            }
            gate.gateCrashAudio = AddLongSound(gate.gameObject());
            gate.closedGate = s.CreateObject("Closed Gate");
            gate.openGate = s.CreateObject("Open Gate");
            gate.openGate->SetActive(false);
            auto& behind = s.CreateObject("Monster Behind The Gate");
            behindSound = &AddLongSound(behind);
            gate.enemyAudio = behind;
            gate.enemyAudio2 = s.CreateObject("Monster Behind The Gate 2");
            auto& target = s.CreateObject("Enemy Target");
            target.transform().SetPosition(kEnemyTarget);
            gate.enemyTarget = target.transform();
            auto& monsterObject = s.CreateObject("Monster");
            monster = &monsterObject.AddComponent<ReleasedMonster>();
            // Deactivated while the scene is being built, so that ReleasedMonster's Start has not
            // stored the crash before the event releases it.
            monsterObject.SetActive(false);
            gate.enemy = monsterObject;
            // The scream below is assigned whatever this flag says, so the flag alone tells the
            // two variants apart.
            gate.bigMonster = bigMonster;
            gate.scream = AddLongSound(gate.gameObject());
        });
    }
    // Going back to kAway first makes the move an entry from outside the volumes. Stage 2, for
    // example, ends at z 8 + 4 * 2 = 16, the centre of the third box. The stage's volume must
    // already be enabled by the one before it.
    void EnterGateStage(int stage) {
        WalkTo(kAway);
        WalkTo(kEvent + Vec3(0.0f, 0.0f, kGateStageSpacing * stage));
    }
    // Also used for inactive objects, such as "Open Gate" before the crash. The result is
    // dereferenced unchecked, so the name must exist in the current scene.
    engine::GameObject& Object(const char* name) { return *scene().Find(name, true); }
    // The gate as it stands before the crash, at stage 1.
    void ExpectStageOne() {
        EXPECT_TRUE(col[0]->isEnabled());
        EXPECT_FALSE(col[1]->isEnabled());
        EXPECT_FALSE(col[2]->isEnabled());
        EXPECT_TRUE(Object("Closed Gate").activeSelf());
        EXPECT_FALSE(Object("Open Gate").activeSelf());
        EXPECT_FALSE(Object("Monster").activeSelf());
        EXPECT_TRUE(Object("Monster Behind The Gate 2").activeSelf());
    }
    // Holds both right after the third stage and after a restart that restores the crash. What
    // differs between the two, the sound and the monster's destination, is checked by the tests
    // themselves.
    void ExpectCrashed() {
        for (engine::BoxCollider* volume : col) EXPECT_FALSE(volume->isEnabled());
        EXPECT_FALSE(Object("Closed Gate").activeSelf());
        EXPECT_TRUE(Object("Open Gate").activeSelf());
        EXPECT_TRUE(Object("Monster").activeSelf());
        EXPECT_FALSE(Object("Monster Behind The Gate").activeSelf());
        EXPECT_FALSE(Object("Monster Behind The Gate 2").activeSelf());
    }

    // The big monster with its sphere trigger and its scream.
    void BuildBigMonster() {
        // Breathing is assigned as well as the scream, so the test can tell that the entry plays
        // one and not the other.
        Build(kAway, [=, this](engine::Scene& s) {
            auto& big = AddEvent(s, "Big Monster", kEvent);
            sphere = &world_test::AddSphereTrigger(big.gameObject(), 1.5f);
            big.bigMonster = true;
            big.scream = AddLongSound(big.gameObject());
            big.breathing = AddLongSound(big.gameObject());
        });
    }

    // Plain pointers into the scene, owned by it and set again whenever a builder runs. A builder
    // sets just the members of its own scenario; the others stay null or keep what an earlier
    // build left.
    game::ScriptedEvent* event = nullptr;
    // Fade-in.
    engine::Image* overlay = nullptr;
    engine::GameObject* rightUI = nullptr;
    engine::GameObject* leftUI = nullptr;
    // Monster scare.
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    engine::SkinnedMeshRenderer* mesh = nullptr;
    // Gate crash.
    engine::BoxCollider* col[3] = {};
    engine::AudioSource* behindSound = nullptr;
    ReleasedMonster* monster = nullptr;
    // Big monster.
    engine::SphereCollider* sphere = nullptr;
};

struct Handedness {
    bool rightLeft;
    // Name of the control set that must be active once the fade has ended.
    const char* shown;
};

// Lets GoogleTest print a failing parameter by its control set instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Handedness& h) {
    return out << h.shown;
}

// The parameter comes in through the interface class because the shared fixture also serves plain
// TEST_F tests.
class FadeInHandednessTest : public ScriptedEventTest, public ::testing::WithParamInterface<Handedness> {};

TEST_P(FadeInHandednessTest, FadesAlongTheCurveWithTheViewPitchedDownAndEndsOnTheChosenControls) {
    constexpr float kSpeed = 1.7f;
    // Set before the build, since building already runs the first frame of the fade.
    game::MainMenu::rightLeft = GetParam().rightLeft;
    BuildFade(kSpeed);
    // The first step ran at the start, one more with each frame.
    EXPECT_NEAR(overlay->color.a, Curve(kDt * kSpeed), 1e-4f);
    Frames(9);
    // Ten steps in total: the one within the build and the nine just run.
    const float c = Curve(10 * kDt * kSpeed);
    EXPECT_NEAR(overlay->color.a, c, 1e-4f);
    EXPECT_EQ(overlay->color.r + overlay->color.g + overlay->color.b, 0.0f);
    EXPECT_NEAR(Pitch(), 75.0f + 2.0f * c, 1e-3f);
    EXPECT_NEAR(rig.camera->localEulerAngles().y, 0.0f, 1e-3f);

    // The step that takes t past 1 evaluates the curve there; the next one ends the fade.
    const int lastStep = static_cast<int>(std::ceil(1.0f / (kDt * kSpeed)));
    Frames(lastStep - 10);
    // The line would give less than 0.2 for a t past 1, so this also pins the curve to its last
    // key's value.
    EXPECT_NEAR(overlay->color.a, 0.2f, 1e-4f);
    EXPECT_FALSE(rightUI->activeSelf() || leftUI->activeSelf());
    Frames(1);
    EXPECT_EQ(overlay->color, engine::Color::Clear());
    EXPECT_TRUE(Object(GetParam().shown).activeSelf());
    // The set for the other hand must stay hidden.
    EXPECT_FALSE((GetParam().rightLeft ? leftUI : rightUI)->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Sides, FadeInHandednessTest,
                         ::testing::Values(Handedness{true, "Right Controls"},
                                           Handedness{false, "Left Controls"}),
                         [](const auto& info) {
                             return std::string(info.param.rightLeft ? "Right" : "Left");
                         });

TEST_F(ScriptedEventTest, TheViewStaysWhereTheFadeLeftItUntilTheLookControlMovesIt) {
    BuildFade(2.5f);
    engine::Quat lastStep = rig.camera->localRotation();
    // Records the rotation after each frame in which the fade still runs. The frame that shows the
    // right controls ends the search without recording, so lastStep keeps the rotation of the
    // final fading frame. The limit of 600 turns a fade that does not end into a failure.
    ASSERT_LT(FramesUntil([&] {
                  if (rightUI->activeSelf()) return true;
                  lastStep = rig.camera->localRotation();
                  return false;
              }),
              600);
    EXPECT_NEAR(engine::EulerAngles(lastStep).x, 75.0f + 2.0f * 0.2f, 1e-3f);
    EXPECT_LT(engine::Angle(lastStep, rig.camera->localRotation()), 1e-3f);
    Frames(30);
    EXPECT_LT(engine::Angle(lastStep, rig.camera->localRotation()), 1e-3f);

    // The look control takes over from the held pitch.
    engine::Input::SetAxis("Mouse_Y", 1.0f);
    Frames(1);
    engine::Input::SetAxis("Mouse_Y", 0.0f);
    // One frame of input lowers the pitch by one YSensitivity, counted from the held 75.4. A look
    // control that resumed from a pitch of its own would land elsewhere.
    EXPECT_NEAR(Pitch(), 75.4f - rig.controller->YSensitivity, 1e-3f);
}

TEST_F(ScriptedEventTest, AFadeWithSpeedZeroNeverEnds) {
    BuildFade(0.0f);
    Frames(300);
    // With speed 0 t stays at 0, so the curve stays at 1: the overlay remains opaque and the pitch
    // is 75 + 2 * 1 = 77.
    EXPECT_NEAR(overlay->color.a, Curve(0.0f), 1e-6f);
    EXPECT_NEAR(Pitch(), 77.0f, 1e-3f);
    EXPECT_FALSE(rightUI->activeSelf() || leftUI->activeSelf());
}

TEST_F(ScriptedEventTest, TheMonsterScareShowsTheFigureThenMovesItAndVanishesOnTime) {
    constexpr float kDelay = 1.0f;
    constexpr float kDuration = 2.0f;
    BuildScare(kDelay, kDuration);
    EXPECT_TRUE(animator->GetBool("moving"));
    EXPECT_FALSE(mesh->enabled);
    EXPECT_FALSE(Stored("Crawler Scare"));

    // The body is placed directly and the frames are counted until the flag appears, so `entered`
    // is the time of the entry itself, to the frame. The delay is measured from it.
    rig.body->transform().SetPosition(kEvent);
    FramesUntil([&] { return Stored("Crawler Scare"); });
    const float entered = engine::Time::timeSinceLevelLoad();
    EXPECT_TRUE(mesh->enabled);
    EXPECT_FALSE(event->breathingSound->isPlaying());

    FramesUntil([&] { return event->breathingSound->isPlaying(); });
    const float moved = engine::Time::timeSinceLevelLoad();
    EXPECT_NEAR(moved - entered, kDelay, kDt + 1e-4f);
    EXPECT_TRUE(event->crawlingSound->isPlaying());
    EXPECT_GE(event->breathingSound->time(), kBreathingStart);
    EXPECT_LT(event->breathingSound->time(), kBreathingStart + 2 * kDt);
    // The sounds start one frame before the path is there. That frame reappears in the end time
    // below: the object goes inactive a frame plkDuration after `moved`.
    EXPECT_FALSE(agent->hasPath());

    Frames(1);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->destination().x, kFigureTarget.x, 0.5f);
    EXPECT_NEAR(agent->destination().z, kFigureTarget.z, 0.5f);

    FramesUntil([&] { return !event->gameObject().activeSelf(); });
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad() - moved, kDt + kDuration, kDt + 1e-4f);
    // Confirms real movement and not just a destination: the figure must have gained more than 1
    // unit of the 20 towards its target.
    EXPECT_GT(agent->transform().position().x, kFigureStart.x + 1.0f);
}

TEST_F(ScriptedEventTest, AScareWithoutAMeshStagesTheRestAndLeavesTheFiguresVisibilityAlone) {
    BuildScare(0.5f, 1.0f);
    // Cleared after the build, before the entry. The mesh still exists on the figure, so its
    // staying hidden shows that the event does not reach it by another way.
    event->skinnedRenderer = nullptr;
    WalkTo(kEvent);
    ASSERT_TRUE(Stored("Crawler Scare"));
    EXPECT_FALSE(mesh->enabled);
    FramesUntil([&] { return agent->hasPath(); });
    EXPECT_TRUE(event->breathingSound->isPlaying());
    EXPECT_FALSE(mesh->enabled);
}

// A game left while the scare runs, at some time after the entry.
class ScareLeftTest : public ScriptedEventTest, public ::testing::WithParamInterface<float> {};

TEST_P(ScareLeftTest, AGameLeftAfterTheEntryDoesNotStageTheScareAgain) {
    BuildScare(1.0f, 2.0f);
    WalkTo(kEvent);
    ASSERT_TRUE(Stored("Crawler Scare"));
    // The two parameters fall on either side of the 1 s delay: 0.5 s leaves the game before the
    // figure moves, 2 s while it is moving. The scare ends about 3 s after the entry, and the
    // assertion below makes sure that it has not ended yet.
    Frames(static_cast<int>(GetParam() / kDt));
    ASSERT_TRUE(event->gameObject().activeSelf());

    Restart();
    EXPECT_FALSE(event->gameObject().activeSelf());
    EXPECT_FALSE(mesh->enabled);
    WalkTo(kAway);
    WalkTo(kEvent);
    // Twice the delay, so a scare staged again by this entry would have started its sounds and its
    // path by now.
    Frames(static_cast<int>(2.0f / kDt));
    EXPECT_FALSE(event->breathingSound->isPlaying());
    EXPECT_FALSE(mesh->enabled);
    EXPECT_FALSE(agent->hasPath());
}

INSTANTIATE_TEST_SUITE_P(During, ScareLeftTest, ::testing::Values(0.5f, 2.0f),
                         [](const auto& info) { return info.param < 1.0f ? "Delay" : "Duration"; });

TEST_F(ScriptedEventTest, ASecondEntryWithinTheScareRestagesItUntilTheFirstRunEndsBoth) {
    constexpr float kDelay = 1.0f;
    constexpr float kDuration = 2.0f;
    constexpr float kSecondEntry = 1.5f;  // after the first run's motion has begun
    BuildScare(kDelay, kDuration);
    rig.body->transform().SetPosition(kEvent);
    FramesUntil([&] { return Stored("Crawler Scare"); });
    const float entered = engine::Time::timeSinceLevelLoad();
    // Leaving the volume is needed for the later move to count as a second entry.
    WalkTo(kAway);
    FramesUntil([&] { return engine::Time::timeSinceLevelLoad() - entered >= kSecondEntry; });
    ASSERT_TRUE(event->breathingSound->isPlaying());
    // Both are reset by hand so that the second run's effects can be seen: the flag must be stored
    // again at the entry, and "moving" must be set again when its motion begins.
    engine::Store::SetInt("Crawler Scare", 0);
    animator->SetBool("moving", false);

    rig.body->transform().SetPosition(kEvent);
    FramesUntil([&] { return Stored("Crawler Scare"); });
    const float second = engine::Time::timeSinceLevelLoad();
    // The first run began its breathing at about 1 s, so at 1.5 s it has reached roughly 3.5. The
    // entry itself does not restart the sound; that waits for the second run's own delay.
    EXPECT_GT(event->breathingSound->time(), kBreathingStart + 0.4f);
    WalkTo(kAway);

    // The second run restarts both sounds from their start positions.
    FramesUntil([&] { return event->breathingSound->time() < kBreathingStart + 2 * kDt; });
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad() - second, kDelay, kDt + 1e-4f);
    EXPECT_TRUE(animator->GetBool("moving"));
    EXPECT_LT(event->crawlingSound->time(), 2 * kDt);

    // The first run's end deactivates the object, which stops the second run.
    FramesUntil([&] { return !event->gameObject().activeSelf(); });
    // Measured from the first entry: 1 s of delay, a frame and 2 s of duration, about 3 s. The
    // second run, entered at 1.5 s, would have lasted until about 4.5 s.
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad() - entered, kDelay + kDt + kDuration, kDt + 1e-4f);
    // Reactivated to see whether the second run survived. It had about 1.5 s left, less than the 2
    // s waited here, so it would have hidden the object again.
    event->gameObject().SetActive(true);
    Frames(static_cast<int>(kDuration / kDt));
    EXPECT_TRUE(event->gameObject().activeSelf());
}

TEST_F(ScriptedEventTest, TheGateCrashGoesThroughItsThreeStagesAndScreamsOnlyWithTheThird) {
    BuildGateCrash(true);
    ExpectStageOne();

    EnterGateStage(0);
    EXPECT_FALSE(Object("Monster Behind The Gate 2").activeSelf());
    EXPECT_TRUE(behindSound->isPlaying());
    EXPECT_FALSE(col[0]->isEnabled());
    EXPECT_TRUE(col[1]->isEnabled());
    EXPECT_FALSE(event->scream->isPlaying());

    EnterGateStage(1);
    EXPECT_FALSE(col[1]->isEnabled());
    EXPECT_TRUE(col[2]->isEnabled());
    // The second stage just passes the turn to the third volume; the gate stays shut until then.
    EXPECT_TRUE(Object("Closed Gate").activeSelf());
    EXPECT_FALSE(event->scream->isPlaying());

    EnterGateStage(2);
    ExpectCrashed();
    EXPECT_TRUE(event->gateCrashAudio->isPlaying());
    // A single destination shows that the crash sends the monster once.
    ASSERT_EQ(monster->destinations.size(), 1u);
    EXPECT_EQ(monster->destinations[0], kEnemyTarget);
    EXPECT_TRUE(event->scream->isPlaying());
}

// The scare's steps run first in the entry's sequence; the gate advances in the same step that hides the
// object, once the scare's delay and duration are over.
TEST_F(ScriptedEventTest, AGateCrashThatIsAlsoAScareAdvancesOnlyAfterTheScaresDuration) {
    BuildGateCrash(false, true);
    EnterGateStage(0);
    // Read after the walk has returned, not at the frame of the entry, so the comparison below
    // with 0.5 + 1 = 1.5 s allows four frames.
    const float entered = engine::Time::time();
    FramesUntil([&] { return !col[0]->isEnabled(); });
    EXPECT_NEAR(engine::Time::time() - entered, kCombinedDelay + kCombinedDuration, 4 * kDt);
    EXPECT_TRUE(col[1]->isEnabled());
    EXPECT_TRUE(behindSound->isPlaying());
    EXPECT_FALSE(event->gameObject().activeSelf()) << "hidden by the scare in the same step";
    EXPECT_GT(agent->remainingDistance(), 0.0f) << "the figure was sent on its way";
}

TEST_F(ScriptedEventTest, OnlyTheCrashIsRestoredAndItActivatesTheMonsterAtOnce) {
    BuildGateCrash(false);
    EnterGateStage(0);
    EnterGateStage(1);
    ASSERT_TRUE(col[2]->isEnabled());

    // A game left before the crash starts again at stage 1.
    Restart();
    ExpectStageOne();

    EnterGateStage(0);
    EnterGateStage(1);
    EnterGateStage(2);
    ASSERT_TRUE(Stored("Gate Crash"));

    // The build ran one frame: the restore has already released the monster, without sending it.
    Restart();
    ExpectCrashed();
    // The list belongs to the monster of the rebuilt scene, so empty means that the restore gave
    // it no destination.
    EXPECT_TRUE(monster->destinations.empty());
    EXPECT_FALSE(event->gateCrashAudio->isPlaying());
}

TEST_F(ScriptedEventTest, TheBigMonsterScreamsOnceAndStaysScreamedAfterARestart) {
    BuildBigMonster();
    WalkTo(kEvent);
    EXPECT_TRUE(Stored("Big Monster"));
    EXPECT_TRUE(event->scream->isPlaying());
    EXPECT_FALSE(event->breathing->isPlaying());
    EXPECT_FALSE(sphere->isEnabled());

    // Stopped by hand, so that a playing scream after the second entry could come from that entry
    // alone.
    event->scream->Stop();
    WalkTo(kAway);
    WalkTo(kEvent);
    EXPECT_FALSE(event->scream->isPlaying());

    Restart();
    EXPECT_FALSE(sphere->isEnabled());
}

TEST_F(ScriptedEventTest, ABodyNotTaggedPlayerChangesNothing) {
    BuildScare(0.5f, 1.0f);
    rig.body->tag = "Untagged";
    WalkTo(kEvent);
    // Longer than the scare's delay and duration together (1.5 s), so a scare wrongly started
    // would have run through its stages and hidden the object.
    Frames(static_cast<int>(2.0f / kDt));
    EXPECT_FALSE(Stored("Crawler Scare"));
    EXPECT_FALSE(mesh->enabled);
    EXPECT_FALSE(event->breathingSound->isPlaying());
    EXPECT_TRUE(event->gameObject().activeSelf());

    BuildGateCrash(true);
    // The second build sets up the rig anew, so the tag has to be changed again before the entry.
    rig.body->tag = "Untagged";
    EnterGateStage(0);
    ExpectStageOne();
    EXPECT_FALSE(behindSound->isPlaying());
    EXPECT_FALSE(event->scream->isPlaying());
}

}  // namespace
