// Rigid bodies under gravity, forces and the kinematic switch, through real Bullet steps.

#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::ForceMode;
using engine::Vec3;
using physics_test::AddBody;
using physics_test::AddFloor;
using physics_test::Heard;
using physics_test::Listener;

class RigidbodyTest : public physics_test::PhysicsFixture {};

// The parameter is the gap between the floor and the underside of the box. The unit box rests with
// its centre at 0.5, so a gap of 2 starts it at 2.5.
class DropTest : public RigidbodyTest, public ::testing::WithParamInterface<float> {};

TEST_P(DropTest, BoxFallsAndRestsOnTheFloor) {
    engine::Rigidbody* body = nullptr;
    Load([&](engine::Scene& s) {
        AddFloor(s);
        body = &AddBody(s, "Box", Vec3(0.0f, 0.5f + GetParam(), 0.0f));
    });
    // Checked early and on its own, because the resting height alone would not show that the box
    // had moved under gravity.
    Steps(10);
    EXPECT_LT(body->transform().position().y, 0.5f + GetParam()) << "it falls";
    // At 0.02 s a step this is 4.8 s more, while the longest drop, 5 m, takes about one second;
    // the rest is time to settle.
    Steps(240);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Heights, DropTest, ::testing::Values(0.5f, 2.0f, 5.0f));

TEST_F(RigidbodyTest, ContactBeginReportsImpactSpeedOnceToBothSides) {
    std::vector<Heard> boxHeard, floorHeard;
    Load([&](engine::Scene& s) {
        AddFloor(s).gameObject().AddComponent<Listener>(floorHeard, step);
        // The bottom face 5 m above the floor: it hits at sqrt(2 g 5) ≈ 9.9 m/s.
        auto& box = AddBody(s, "Box", Vec3(0.0f, 5.5f, 0.0f)).gameObject();
        box.AddComponent<Listener>(boxHeard, step).enabled = false;  // disabled behaviours hear impacts too
    });
    Steps(250);
    // The whole list is counted, not just the collisions, so resting on the floor for the
    // remaining steps must add nothing. The assertion also guards the indexing below.
    ASSERT_EQ(boxHeard.size(), 1u);
    ASSERT_EQ(floorHeard.size(), 1u);
    EXPECT_EQ(boxHeard[0].what, "collision");
    EXPECT_EQ(boxHeard[0].other, "Floor");
    EXPECT_EQ(floorHeard[0].other, "Box");
    // One step of gravity adds about 0.2 m/s, so the tolerance allows for the impact falling
    // anywhere within a step.
    EXPECT_NEAR(glm::length(boxHeard[0].relativeVelocity), 9.9f, 0.3f);
    // The velocity is the other side's minus one's own: 0 - (-9.9) is upward for the box, and -9.9
    // - 0 is downward for the floor.
    EXPECT_GT(boxHeard[0].relativeVelocity.y, 0.0f) << "the floor comes up at the box";
    EXPECT_LT(floorHeard[0].relativeVelocity.y, 0.0f);
}

struct ForceCase {
    ForceMode mode;
    float amount;
    float mass;
    float expectedSpeedChange;
};

class ForceTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, SpeedChangesByTheModesRule) {
    const ForceCase c = GetParam();
    engine::Rigidbody* body = nullptr;
    Load([&](engine::Scene& s) {
        body = &AddBody(s, "Box", Vec3(0.0f, 10.0f, 0.0f));
        body->useGravity = false;
        // Mass differs between cases because Force and Impulse divide by it, while VelocityChange
        // does not.
        body->mass = c.mass;
    });
    Steps(1);
    body->AddForce(Vec3(c.amount, 0.0f, 0.0f), c.mode);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeedChange, 1e-3f);
    // With gravity off nothing else changes the speed. A force that stayed on would add 12 m/s in
    // each further step of the first case and reach 72 here.
    Steps(5);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeedChange, 1e-3f) << "a force acts for one step only";
}

// Builds names such as ForceMass2. The mass is cut to a whole number because test names can't hold
// a dot, so two cases with one mode and masses 1 and 1.5 would clash.
std::string ForceCaseName(const ::testing::TestParamInfo<ForceCase>& info) {
    // Indexed by the value of ForceMode, so the order must match that enum.
    constexpr const char* kModes[] = {"Force", "Impulse", "VelocityChange"};
    return std::string(kModes[static_cast<int>(info.param.mode)]) + "Mass" +
           std::to_string(static_cast<int>(info.param.mass));
}

// A Force acts over one 0.02 s step: 600 * 0.02 / 1 = 12, and half of that at mass 2. An Impulse
// gives 6 / 2 = 3, and a VelocityChange gives its 3 whatever the mass.
INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 600.0f, 1.0f, 12.0f},
                                           ForceCase{ForceMode::Force, 600.0f, 2.0f, 6.0f},
                                           ForceCase{ForceMode::Impulse, 6.0f, 2.0f, 3.0f},
                                           ForceCase{ForceMode::VelocityChange, 3.0f, 2.0f, 3.0f}),
                         ForceCaseName);

TEST_F(RigidbodyTest, TorqueSpinsTheBody) {
    engine::Rigidbody* body = nullptr;
    Load([&](engine::Scene& s) {
        body = &AddBody(s, "Box", Vec3(0.0f, 10.0f, 0.0f));
        body->useGravity = false;
    });
    // Applied straight after loading, before the first step, so the impulse has to be kept until
    // the world runs.
    body->AddTorque(Vec3(0.0f, 5.0f, 0.0f), ForceMode::Impulse);
    Steps(10);
    EXPECT_GT(body->angularVelocity().y, 1.0f);
    EXPECT_GT(engine::Angle(body->transform().rotation(), engine::IdentityRotation()), 5.0f);
}

TEST_F(RigidbodyTest, KinematicSwitchHoldsFollowsAndReleases) {
    engine::Rigidbody* body = nullptr;
    Load([&](engine::Scene& s) {
        AddFloor(s);
        body = &AddBody(s, "Box", Vec3(0.0f, 5.0f, 0.0f));
    });
    // The body is already falling when it is switched, so holding still also shows that its
    // earlier speed no longer moves it.
    Steps(10);
    body->isKinematic = true;
    const float heldAt = body->transform().position().y;
    Steps(30);
    EXPECT_NEAR(body->transform().position().y, heldAt, 1e-4f) << "a kinematic body ignores gravity";

    body->transform().SetPosition(Vec3(3.0f, 4.0f, 0.0f));
    Steps(1);
    // Compared exactly: the pose that code set must come back without rounding from the
    // simulation.
    EXPECT_EQ(body->transform().position(), Vec3(3.0f, 4.0f, 0.0f)) << "it follows its transform";
    engine::RaycastHit hit;
    // The ray asks the physics world and not the transform. A hit at 4.5, the top of a unit box
    // centred at 4, shows that the collider has moved too.
    ASSERT_TRUE(engine::Physics::Raycast(Vec3(3.0f, 10.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Box");
    EXPECT_NEAR(hit.point.y, 4.5f, 1e-3f);

    body->isKinematic = false;
    Steps(200);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f) << "released, it falls and rests";
    EXPECT_NEAR(body->transform().position().x, 3.0f, 0.05f);
}

TEST_F(RigidbodyTest, CodeMovingADynamicBodyTeleportsIt) {
    engine::Rigidbody* body = nullptr;
    Load([&](engine::Scene& s) {
        AddFloor(s);
        body = &AddBody(s, "Box", Vec3(0.0f, 0.5f, 0.0f));
    });
    Steps(5);
    // The new place must win over the simulated one; otherwise the next step would write the box
    // back to x = 0. The height stays at 0.5, so the box neither drops nor starts inside the
    // floor.
    body->transform().SetPosition(Vec3(-4.0f, 0.5f, 2.0f));
    Steps(5);
    EXPECT_NEAR(body->transform().position().x, -4.0f, 1e-3f);
    EXPECT_NEAR(body->transform().position().z, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AddingABodyToAStaticColliderMakesItFall) {
    engine::BoxCollider* box = nullptr;
    Load([&](engine::Scene& s) {
        AddFloor(s);
        box = &physics_test::AddBox(s, "Crate", Vec3(0.0f, 3.0f, 0.0f), Vec3(1.0f));
    });
    Steps(10);
    EXPECT_EQ(box->transform().position().y, 3.0f) << "static until it has a body";
    // The collider has already been in the world as a static one for ten steps, so it has to
    // change over to a moving body in place.
    box->gameObject().AddComponent<engine::Rigidbody>();
    Steps(200);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

struct SupportCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything.
    void (*change)(engine::BoxCollider& shelf);
    float expectedHeight;
};

class RestingBodyTest : public RigidbodyTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(RestingBodyTest, LongRestingBodyFollowsChangesToItsSupport) {
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* shelf = nullptr;
    Load([&](engine::Scene& s) {
        AddFloor(s);
        shelf =
            &physics_test::AddBox(s, "Shelf", Vec3(0.0f, 1.5f, 0.0f), Vec3(2.0f, 1.0f, 2.0f));  // top at 2
        body = &AddBody(s, "Box", Vec3(0.0f, 2.6f, 0.0f));
    });
    Steps(300);  // long enough for a resting body to fall asleep
    // The shelf's top at 2 plus half the box gives 2.5. Asserted, since a box that never rested on
    // the shelf would make the later height meaningless.
    ASSERT_NEAR(body->transform().position().y, 2.5f, 0.02f);
    GetParam().change(*shelf);
    Steps(150);
    EXPECT_NEAR(body->transform().position().y, GetParam().expectedHeight, 0.03f);
}

// A height of 0.5 means the box reached the floor. Lowered puts the shelf's centre at 1 and its
// top at 1.5, so the box follows down to 2.
INSTANTIATE_TEST_SUITE_P(
    Changes, RestingBodyTest,
    ::testing::Values(
        SupportCase{"Deactivated", [](engine::BoxCollider& shelf) { shelf.gameObject().SetActive(false); },
                    0.5f},
        SupportCase{"Disabled", [](engine::BoxCollider& shelf) { shelf.enabled = false; }, 0.5f},
        SupportCase{"MovedAway",
                    [](engine::BoxCollider& shelf) { shelf.transform().SetPosition(Vec3(5.0f, 1.5f, 0.0f)); },
                    0.5f},
        SupportCase{"Lowered",
                    [](engine::BoxCollider& shelf) { shelf.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f)); },
                    2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The shelf is a child of a stand: scaling or moving the stand shrinks or moves the shelf, and the body
// that fell asleep on it wakes and follows.
TEST_F(RigidbodyTest, ASleepingBodyFollowsWhenTheParentOfItsSupportMoves) {
    engine::Rigidbody* body = nullptr;
    engine::GameObject* stand = nullptr;
    Load([&](engine::Scene& s) {
        AddFloor(s);
        stand = &s.CreateObject("Stand");
        auto& shelf = s.CreateObject("Shelf", &stand->transform());
        shelf.transform().SetLocalPosition(Vec3(0.0f, 1.5f, 0.0f));
        shelf.AddComponent<engine::BoxCollider>().size = Vec3(2.0f, 1.0f, 2.0f);  // top at 2
        body = &AddBody(s, "Box", Vec3(0.0f, 2.6f, 0.0f));
    });
    Steps(300);
    ASSERT_NEAR(body->transform().position().y, 2.5f, 0.02f);
    // Without this the test could pass with a body that had simply stayed awake.
    EXPECT_TRUE(body->IsSleeping());
    // The child's centre scales from 1.5 to 0.75 and its height from 1 to 0.5, though nothing on
    // the shelf itself was set.
    stand->transform().SetLocalScale(Vec3(1.0f, 0.5f, 1.0f));  // the shelf now spans 0.5 to 1
    Steps(150);
    EXPECT_NEAR(body->transform().position().y, 1.5f, 0.03f) << "came down onto the lower shelf";
    stand->transform().SetPosition(Vec3(5.0f, 0.0f, 0.0f));
    // Looked at after a few steps, while the box is still falling; once on the floor it may go
    // back to sleep.
    Steps(5);
    EXPECT_FALSE(body->IsSleeping());
    Steps(150);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.03f) << "fell to the floor";
}

TEST_F(RigidbodyTest, MovingKinematicBodyPushesADynamicOne) {
    engine::Rigidbody* pusher = nullptr;
    engine::Rigidbody* crate = nullptr;
    Load([&](engine::Scene& s) {
        AddFloor(s);
        pusher = &AddBody(s, "Pusher", Vec3(-2.0f, 0.5f, 0.0f));
        pusher->isKinematic = true;
        crate = &AddBody(s, "Crate", Vec3(0.0f, 0.5f, 0.0f));
    });
    // The faces start 1 apart, so the first 20 moves close the gap and the other 30 push. A single
    // jump of 2.5 would instead place the pusher inside the crate.
    for (int i = 0; i < 50; ++i) {
        pusher->transform().Translate(Vec3(0.05f, 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4f) << "kinematic: where code put it";
    EXPECT_GT(crate->transform().position().x, pusher->transform().position().x + 0.9f)
        << "pushed ahead of it";
}

// The same scene stepped twice from scratch ends in exactly the same poses.
TEST_F(RigidbodyTest, SameSceneGivesTheSamePosesEveryRun) {
    auto run = [&] {
        std::vector<engine::Rigidbody*> bodies;
        Load([&](engine::Scene& s) {
            AddFloor(s);
            for (int i = 0; i < 20; ++i) {
                // The offsets of 0.3 and 0.1 make the stack uneven so that it topples, and the
                // spacing of 1.1 keeps the unit boxes apart at the start.
                bodies.push_back(
                    &AddBody(s, "Box" + std::to_string(i),
                             Vec3(0.3f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i),
                                  0.1f * static_cast<float>(i % 2))));
            }
        });
        Steps(150);
        // Positions are copied out because the next Load replaces the scene that the body pointers
        // refer to.
        std::vector<Vec3> poses;
        for (auto* body : bodies) poses.push_back(body->transform().position());
        return poses;
    };
    const std::vector<Vec3> first = run();
    const std::vector<Vec3> second = run();
    // Exact equality on purpose: a tolerance would hide small differences between runs.
    EXPECT_EQ(first, second);
    // The last box starts at 0.6 + 1.1 * 19 = 21.5 and would end at 19.5 in a standing stack, so
    // below 10 the pile has collapsed.
    EXPECT_LT(first.back().y, 10.0f) << "the pile did fall and topple";
}

}  // namespace
