// Trigger and collision messages of the per-scene physics world: who hears what, when, and what ends
// an overlap silently.

#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Vec3;
using physics_test::AddBox;
using physics_test::Count;
using physics_test::Heard;
using physics_test::Listener;

enum class Mover { KinematicBody, CharacterController };

// The component pointers are filled while the scene loads, but the two Heard lists live in the
// fixture, so a test can still read them after the object that filled them has been destroyed.
class PhysicsWorldTest : public physics_test::PhysicsFixture {
protected:
    // A trigger volume around x = 0 and a mover that starts at x = -3, left of it.
    void LoadTriggerAndMover(Mover kind) {
        Load([&](engine::Scene& s) {
            // The box is 1 wide, so it covers x from -0.5 to 0.5, well clear of the mover's start
            // at -3.
            volume = &AddBox(s, "Volume", Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 2.0f), true);
            // The volume's listener is disabled on purpose: each count on volumeHeard also shows
            // that trigger messages reach disabled behaviours.
            volume->gameObject().AddComponent<Listener>(volumeHeard, step).enabled = false;
            if (kind == Mover::KinematicBody) {
                auto& body = physics_test::AddBody(s, "Mover", Vec3(-3.0f, 1.0f, 0.0f), Vec3(0.5f));
                body.isKinematic = true;
                mover = &body.gameObject();
            } else {
                auto& capsule = physics_test::AddCapsule(s, "Mover", Vec3(-3.0f, 1.0f, 0.0f));
                capsule.radius = 0.3f;
                capsule.height = 1.0f;
                // Set only for the capsule; Walk takes a non-null controller as the sign that it
                // must move through the controller and not through the transform.
                controller = &capsule;
                mover = &capsule.gameObject();
            }
            mover->AddComponent<Listener>(moverHeard, step);
        });
    }
    // Moves the mover by `dx` per step, `steps` times.
    void Walk(float dx, int steps) {
        for (int i = 0; i < steps; ++i) {
            if (controller) {
                controller->Move(Vec3(dx, 0.0f, 0.0f));
            } else {
                mover->transform().Translate(Vec3(dx, 0.0f, 0.0f));
            }
            // One step follows each move, so the world sees every position on the way. Making all
            // the moves first would carry the mover from -3 to 3 without a single step inside the
            // volume.
            Steps(1);
        }
    }
    // Gives the step of the first message of that kind, or -1 if there was none. Check the count
    // before subtracting two results, since -1 would pass for a step number.
    int FirstStepOf(const std::vector<Heard>& heard, const std::string& what) {
        for (const Heard& h : heard) {
            if (h.what == what) return h.step;
        }
        return -1;
    }

    engine::BoxCollider* volume = nullptr;
    engine::GameObject* mover = nullptr;
    engine::CharacterController* controller = nullptr;
    std::vector<Heard> volumeHeard, moverHeard;
};

class TriggerPassTest : public PhysicsWorldTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(TriggerPassTest, EnterOnceStayEveryStepExitOnceOnBothSides) {
    LoadTriggerAndMover(GetParam());
    Walk(0.1f, 60);
    for (const auto* heard : {&volumeHeard, &moverHeard}) {
        // These two must be assertions: they stop the test before a -1 from FirstStepOf, or
        // front() on an empty list, could be used further down.
        ASSERT_EQ(Count(*heard, "enter"), 1);
        ASSERT_EQ(Count(*heard, "exit"), 1);
        const int entered = FirstStepOf(*heard, "enter");
        const int left = FirstStepOf(*heard, "exit");
        EXPECT_LT(entered, left);
        // The steps of the enter and of the exit carry no stay of their own. Entering at step 24
        // and leaving at step 39, for example, must give 39 - 24 - 1 = 14 stays.
        EXPECT_EQ(Count(*heard, "stay"), left - entered - 1) << "one stay per step between enter and exit";
        EXPECT_EQ(Count(*heard, "collision"), 0) << "a trigger never reports a collision";
    }
    EXPECT_EQ(volumeHeard.front().other, "Mover");
    EXPECT_EQ(moverHeard.front().other, "Volume");
    // Overlap of the 1-wide volume and the mover's width lasts roughly (1 + width) / 0.1 steps.
    const int overlapSteps = FirstStepOf(volumeHeard, "exit") - FirstStepOf(volumeHeard, "enter");
    // The 0.5 wide box gives 1.5 / 0.1 = 15 steps and the capsule, 0.6 wide at radius 0.3, gives
    // 16. The range leaves a few steps of slack for where the first and last contact fall.
    EXPECT_GE(overlapSteps, 13);
    EXPECT_LE(overlapSteps, 18);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassTest,
                         ::testing::Values(Mover::KinematicBody, Mover::CharacterController),
                         [](const auto& info) {
                             return info.param == Mover::KinematicBody ? "KinematicBody"
                                                                       : "CharacterController";
                         });

// RemovalName uses these values as array indexes, so a new value needs its name added at the same
// position there.
enum class Removal { DeactivateMover, DisableMoverCollider, DestroyMover, DeactivateVolume };

class TriggerRemovalTest : public PhysicsWorldTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemovalTest, LeavingTheWorldInsideEndsTheOverlapWithoutExit) {
    LoadTriggerAndMover(Mover::KinematicBody);
    Walk(0.1f, 30);  // now inside
    // Both checks set the scene for the rest: without an overlap that has begun and not ended, a
    // missing exit would prove nothing.
    ASSERT_EQ(Count(volumeHeard, "enter"), 1);
    ASSERT_EQ(Count(volumeHeard, "exit"), 0);
    switch (GetParam()) {
        case Removal::DeactivateMover:
            mover->SetActive(false);
            break;
        case Removal::DisableMoverCollider:
            // Only the collider goes. The mover and its listener stay active, so the silence on
            // moverHeard can't be put down to an object that no longer hears.
            mover->GetComponent<engine::Collider>()->enabled = false;
            break;
        case Removal::DestroyMover:
            // The pointer must not be used after the next step, when the object is gone; from here
            // on the test reads only the lists.
            scene().Destroy(*mover);
            break;
        case Removal::DeactivateVolume:
            volume->gameObject().SetActive(false);
            break;
    }
    Steps(1);  // a destroyed object goes at the end of this frame
    EXPECT_EQ(Count(volumeHeard, "exit"), 0);
    EXPECT_EQ(Count(moverHeard, "exit"), 0);
    // The lists still hold the enter and the stays of the walk. Emptied, they show that the next
    // ten steps bring no message of any kind, neither a late exit nor a further stay.
    volumeHeard.clear();
    moverHeard.clear();
    Steps(10);
    EXPECT_TRUE(volumeHeard.empty());
    EXPECT_TRUE(moverHeard.empty());
}

std::string RemovalName(const ::testing::TestParamInfo<Removal>& info) {
    constexpr const char* kNames[] = {"DeactivateMover", "DisableMoverCollider", "DestroyMover",
                                      "DeactivateVolume"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerRemovalTest,
                         ::testing::Values(Removal::DeactivateMover, Removal::DisableMoverCollider,
                                           Removal::DestroyMover, Removal::DeactivateVolume),
                         RemovalName);

TEST_F(PhysicsWorldTest, ReactivatedInsideEntersAgain) {
    LoadTriggerAndMover(Mover::KinematicBody);
    Walk(0.1f, 30);
    mover->SetActive(false);
    // Steps run while the mover is inactive, so that the world has dropped the old overlap before
    // the mover comes back at the same place. The return is then a new overlap with its own enter,
    // and the first one still never gets an exit.
    Steps(3);
    mover->SetActive(true);
    Steps(3);
    EXPECT_EQ(Count(volumeHeard, "enter"), 2);
    EXPECT_EQ(Count(volumeHeard, "exit"), 0);
}

TEST_F(PhysicsWorldTest, ABodysOwnTriggerDoesNotSeeTheBody) {
    std::vector<Heard> heard;
    Load([&](engine::Scene& s) {
        // A falling crate with a sensing volume around it, and a ball that sits in its way.
        auto& crate = physics_test::AddBody(s, "Crate", Vec3(0.0f, 6.0f, 0.0f), Vec3(0.5f)).gameObject();
        // The sensor sits on the same object as the crate's solid box, so the two overlap in every
        // step. Its radius of 1.5 reaches the ball, whose near side is at x = 1.1, while the
        // crate's own side at 0.25 falls past without touching it.
        auto& sensor = crate.AddComponent<engine::SphereCollider>();
        sensor.isTrigger = true;
        sensor.radius = 1.5f;
        crate.AddComponent<Listener>(heard, step);
        physics_test::AddBody(s, "Ball", Vec3(1.2f, 3.0f, 0.0f), Vec3(0.2f)).isKinematic = true;
    });
    Steps(80);
    ASSERT_EQ(Count(heard, "enter"), 1);
    // Stays and exits are checked as well as the enter, so a single message naming the crate
    // itself would fail here.
    for (const Heard& h : heard) EXPECT_EQ(h.other, "Ball");
}

// Destroys the other side's object on its first trigger message.
class Destroyer : public engine::Behaviour {
public:
    // Destroys in the middle of message delivery, while other messages of the same step may still
    // be waiting for their turn.
    void OnTriggerEnter(engine::Collider& other) override { scene().Destroy(other.gameObject()); }
};

TEST_F(PhysicsWorldTest, HandlersMayDestroyWhatTheyHear) {
    std::vector<Heard> heard;
    Load([&](engine::Scene& s) {
        auto& volumeBox = AddBox(s, "Volume", Vec3(0.0f, 1.0f, 0.0f), Vec3(4.0f), true);
        volumeBox.gameObject().AddComponent<Destroyer>();
        // The bodies sit at x = -1, 0 and 1, all inside the volume that spans -2 to 2, so their
        // overlaps begin in the same step. Gravity is off to keep them there, and they share one
        // list, which makes three enters mean one for each body.
        for (int i = 0; i < 3; ++i) {
            auto& body =
                physics_test::AddBody(s, "Body" + std::to_string(i), Vec3(-1.0f + i, 1.0f, 0.0f), Vec3(0.3f));
            body.useGravity = false;
            body.gameObject().AddComponent<Listener>(heard, step);
        }
    });
    Steps(3);
    EXPECT_EQ(Count(heard, "enter"), 3) << "every message of the step is delivered";
    // The destroyed bodies are gone before the next step, so no overlap lives long enough for a
    // stay.
    EXPECT_EQ(Count(heard, "stay"), 0);
    EXPECT_EQ(scene().Find("Body0"), nullptr);
}

TEST_F(PhysicsWorldTest, SphereTriggerSeesABodyFallingThroughIt) {
    std::vector<Heard> heard;
    Load([&](engine::Scene& s) {
        auto& sphereObject = s.CreateObject("Sphere");
        sphereObject.transform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
        auto& sphere = sphereObject.AddComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 1.0f;
        sphereObject.AddComponent<Listener>(heard, step);
        // The sphere spans y from 4 to 6. The body enters after falling 1.9 and leaves after 4.1,
        // at about 9 m/s, which is less than 0.2 a step at 0.02 s, so it cannot skip the volume
        // between two steps.
        physics_test::AddBody(s, "Falling", Vec3(0.0f, 8.0f, 0.0f), Vec3(0.2f));
    });
    Steps(100);
    EXPECT_EQ(Count(heard, "enter"), 1);
    EXPECT_EQ(Count(heard, "exit"), 1);
}

TEST_F(PhysicsWorldTest, ColliderSwitchedToTriggerLetsBodiesThroughAndHearsThem) {
    std::vector<Heard> heard;
    engine::BoxCollider* shelf = nullptr;
    engine::Rigidbody* body = nullptr;
    Load([&](engine::Scene& s) {
        physics_test::AddFloor(s);
        shelf = &AddBox(s, "Shelf", Vec3(0.0f, 2.5f, 0.0f), Vec3(2.0f, 1.0f, 2.0f));  // from 2 to 3 high
        shelf->gameObject().AddComponent<Listener>(heard, step);
        body = &physics_test::AddBody(s, "Box", Vec3(0.0f, 3.6f, 0.0f));
    });
    Steps(50);
    // The box drops 0.1 onto the shelf and then rests there for the remaining steps, yet the
    // lasting contact counts as one collision.
    ASSERT_EQ(Count(heard, "collision"), 1);
    shelf->isTrigger = true;
    Steps(100);
    // On the floor the top of the unit box is at 1, below the shelf's underside at 2, so the one
    // exit must have come by now.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(Count(heard, "enter"), 1) << "the box, already inside, enters the new volume";
    EXPECT_EQ(Count(heard, "exit"), 1);
}

// Counts presses on its object's colliders.
class Pressed : public engine::Behaviour {
public:
    // Keeps a reference, so the counter must outlive every step run on the scene.
    explicit Pressed(int& presses) : presses_(presses) {}
    void OnMouseDown() override { ++presses_; }

private:
    int& presses_;
};

struct PointerCase {
    const char* name;
    engine::Vec2 pixel;
    bool queriesHitTriggers;
    int expectedVolumePresses;
    int expectedWallPresses;
};

class PointerTest : public PhysicsWorldTest, public ::testing::WithParamInterface<PointerCase> {
protected:
    void TearDown() override {
        // Input is static state: a pointer left down here would still be down in the next test.
        engine::Input::Reset();
        PhysicsWorldTest::TearDown();
    }
};

TEST_P(PointerTest, APressReachesTheFirstColliderUnderThePointerOnce) {
    const PointerCase c = GetParam();
    int volumePresses = 0, wallPresses = 0;
    Load([&](engine::Scene& s) {
        auto& camera = s.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        // A trigger volume in front of a wall, both straight ahead of the camera.
        AddBox(s, "Volume", Vec3(0.0f, 0.0f, 3.0f), Vec3(2.0f), true)
            .gameObject()
            .AddComponent<Pressed>(volumePresses);
        auto& wall = AddBox(s, "Wall", Vec3(0.0f, 0.0f, 6.0f), Vec3(4.0f, 4.0f, 1.0f)).gameObject();
        wall.AddComponent<Pressed>(wallPresses).enabled = false;  // presses reach disabled behaviours too
    });
    engine::Physics::queriesHitTriggers = c.queriesHitTriggers;
    engine::Input::Reset();
    // The order matters: BeginFrame turns an earlier press into a held pointer, so calling it
    // after PressPointer would lose the press before the step could deliver it.
    engine::Input::BeginFrame();
    engine::Input::PressPointer(c.pixel);
    Steps(1);
    engine::Input::BeginFrame();  // held, not pressed again
    Steps(3);
    EXPECT_EQ(volumePresses, c.expectedVolumePresses);
    EXPECT_EQ(wallPresses, c.expectedWallPresses);
}

const engine::Vec2 kCentre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);

// Turns its object a quarter round in the frame the pointer goes down, as a look control might.
class TurnOnPress : public engine::Behaviour {
public:
    void Update() override {
        // After this turn a new ray through the centre would run along the x axis and miss the
        // wall, which is what tells a kept hit from a fresh cast.
        if (engine::Input::GetMouseButtonDown(0)) transform().SetLocalRotation(engine::Euler({0.0f, 90.0f, 0.0f}));
    }
};

// Writes down, every frame, the name of what the frame's press hit ("" for none).
class PressReader : public engine::Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override {
        engine::RaycastHit hit;
        seen.push_back(engine::Physics::PressHit(hit) ? hit.collider->gameObject().name : "");
    }
};

// One ray a press: the game's Update reads the hit that OnMouseDown was given, cast when the press was
// delivered, even after its camera turned away later in the frame; a held pointer is no press.
TEST_F(PointerTest, TheGameReadsTheHitOfThePressThatOnMouseDownWasGiven) {
    // No parameter exists in a TEST_F, so GetParam() must not be called here although the fixture
    // has one.
    int wallPresses = 0;
    PressReader* reader = nullptr;
    Load([&](engine::Scene& s) {
        auto& camera = s.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<TurnOnPress>();
        reader = &camera.AddComponent<PressReader>();
        AddBox(s, "Wall", Vec3(0.0f, 0.0f, 6.0f), Vec3(4.0f, 4.0f, 1.0f))
            .gameObject()
            .AddComponent<Pressed>(wallPresses);
    });
    engine::Input::Reset();
    engine::Input::BeginFrame();
    engine::Input::PressPointer(kCentre);
    Steps(1);
    engine::Input::BeginFrame();
    Steps(1);
    EXPECT_EQ(wallPresses, 1);
    // One entry for each of the two frames: the press, then the held pointer, which reports no hit
    // even though it is still down.
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Wall", ""}));
}

// The first two cases differ only in the trigger switch, which moves the single press from the
// wall to the volume. The third aims near a corner of the screen, where the ray passes both.
INSTANTIATE_TEST_SUITE_P(Presses, PointerTest,
                         ::testing::Values(PointerCase{"ThroughTheTrigger", kCentre, false, 0, 1},
                                           PointerCase{"OnTheTrigger", kCentre, true, 1, 0},
                                           PointerCase{"OnNothing", engine::Vec2(5.0f, 5.0f), false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
