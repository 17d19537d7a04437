// The capsule's move-and-slide against real Bullet geometry: ground, walls at an angle, steps, ledges.

#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::CollisionFlags;
using engine::Vec3;
using physics_test::AddBox;
using physics_test::AddFloor;

// Drives the capsule controller one physics step at a time and checks where it ends, what it
// touched and whether it stands on the ground. Gravity is the tests' own doing: Walk keeps a fall
// speed, adds the fall to the horizontal move, passes the sum to Move and then runs a step. A test
// first loads a scene through AddPlayer, which sets the capsule that Walk and position() use. Fall
// speed and the last flags carry over from one Walk to the next within a test.
constexpr float kGravity = 9.81f;

class CharacterControllerTest : public physics_test::PhysicsFixture {
protected:
    // A capsule 2 high with radius 0.5 standing on the floor at (x, z).
    engine::CharacterController& AddPlayer(engine::Scene& s, float x = 0.0f, float z = 0.0f,
                                           float feet = 0.0f) {
        // The position is the capsule's centre: half the height, 1, above its feet, plus a 0.02
        // gap so that it starts just clear of the surface and has to settle.
        capsule = &physics_test::AddCapsule(s, "Player", Vec3(x, feet + 1.02f, z));
        return *capsule;
    }
    // Walks `perStep` horizontally each step under gravity, as a game's controller does.
    void Walk(Vec3 perStep, int steps) {
        for (int i = 0; i < steps; ++i) {
            // On the ground the fall speed stays at 1, pressing the capsule down 0.02 a step so
            // that it keeps contact. In the air it grows by 9.81 * 0.02, about 0.2, each step.
            // Walking off a ledge therefore starts the fall at about 1, not at a speed built up
            // while standing.
            fallSpeed = capsule->isGrounded() ? 1.0f : fallSpeed + kGravity * kStep;
            // perStep is a distance, while the fall is a speed and has to be multiplied by the
            // step's length.
            lastFlags = capsule->Move(perStep + Vec3(0.0f, -fallSpeed * kStep, 0.0f));
            Steps(1);
        }
    }
    Vec3 position() const { return capsule->transform().position(); }

    // Owned by the scene; null until AddPlayer runs inside Load.
    engine::CharacterController* capsule = nullptr;
    float fallSpeed = 0.0f;
    CollisionFlags lastFlags = CollisionFlags::None;
};

TEST_F(CharacterControllerTest, StandsGroundedOnTheFloorAndReportsItsVelocity) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddPlayer(s);
    });
    // Nothing has moved the capsule yet, so no ground contact is known.
    EXPECT_FALSE(capsule->isGrounded());
    // The falls of the first three steps, about 0.004, 0.008 and 0.012, add up to 0.024 and close
    // the 0.02 gap.
    Walk(Vec3(0.0f), 3);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_TRUE(HasFlag(lastFlags, CollisionFlags::Below));
    EXPECT_NEAR(position().y, 1.0f, 0.03f);
    Walk(Vec3(0.1f, 0.0f, 0.0f), 10);
    EXPECT_NEAR(position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(position().y, 1.0f, 0.03f) << "walking on flat ground neither sinks nor rises";
    // 0.1 a step at 0.02 s a step is 5 units a second.
    EXPECT_NEAR(capsule->velocity().x, 0.1f / kStep, 1e-2f);
    EXPECT_NEAR(capsule->velocity().y, 0.0f, 1e-2f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAt45Degrees) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        // A wall turned 45° about y, its face crossing the x axis at about x = 3.
        auto& wall = AddBox(s, "Wall", Vec3(3.0f + 0.5f * 1.41421f, 1.5f, 0.0f), Vec3(1.0f, 3.0f, 20.0f));
        wall.transform().SetEulerAngles(Vec3(0.0f, 45.0f, 0.0f));
        AddPlayer(s);
    });
    // The capsule touches the wall at about x = 2.3, after which some 5.7 of the 8 units of
    // walking remain. Along a wall at 45 degrees half of that becomes motion in z, about 2.8, well
    // past the 1.5 asked for below.
    Walk(Vec3(0.1f, 0.0f, 0.0f), 80);
    // Distance from the wall's face (normal (-1, 0, 1)/√2 through (3, 0, 0)) stays about a radius.
    const Vec3 faceNormal = glm::normalize(Vec3(-1.0f, 0.0f, 1.0f));
    // Using the capsule's own height in the reference point leaves a purely horizontal distance.
    const float distance = glm::dot(position() - Vec3(3.0f, position().y, 0.0f), faceNormal);
    EXPECT_NEAR(distance, 0.5f, 0.05f) << "it is held at the face, not inside it";
    EXPECT_GT(position().z, 1.5f) << "the blocked part of the walk turns along the wall";
    EXPECT_TRUE(HasFlag(lastFlags, CollisionFlags::Sides));
    EXPECT_TRUE(capsule->isGrounded());
}

struct StepCase {
    float height;
    bool climbed;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsLowerThanStepOffsetOnly) {
    const StepCase c = GetParam();
    Load([&](engine::Scene& s) {
        AddFloor(s);
        // Centring the box at half its height puts its bottom on the floor and its top at
        // c.height.
        AddBox(s, "Step", Vec3(4.0f, c.height * 0.5f, 0.0f), Vec3(4.0f, c.height, 4.0f));  // from x = 2 to 6
        // The heights tried lie on both sides of this offset: 0.1 and 0.25 below it, 0.4 and 1.0
        // above.
        AddPlayer(s).stepOffset = 0.3f;
    });
    Walk(Vec3(0.05f, 0.0f, 0.0f), 100);  // aims for x = 5
    if (c.climbed) {
        EXPECT_NEAR(position().x, 5.0f, 0.05f);
        EXPECT_NEAR(position().y, 1.0f + c.height, 0.03f);
    } else {
        // The face is at x = 2, less the capsule's radius of 0.5.
        EXPECT_NEAR(position().x, 1.5f, 0.05f) << "held at the step's face";
        EXPECT_NEAR(position().y, 1.0f, 0.03f);
    }
    EXPECT_TRUE(capsule->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true}, StepCase{0.4f, false},
                                           StepCase{1.0f, false}),
                         [](const auto& info) {
                             // Test names can't hold a decimal point, so the height is given in
                             // whole centimetres: 0.25 becomes Height25cm.
                             return "Height" + std::to_string(static_cast<int>(info.param.height * 100.0f)) +
                                    "cm";
                         });

TEST_F(CharacterControllerTest, FallsOffALedgeAndLandsBelow) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddBox(s, "Ledge", Vec3(-3.0f, 1.0f, 0.0f), Vec3(6.0f, 2.0f, 6.0f));  // top at 2, edge at x = 0
        AddPlayer(s, -1.0f, 0.0f, 2.0f);
    });
    Walk(Vec3(0.0f), 3);
    ASSERT_TRUE(capsule->isGrounded());
    ASSERT_NEAR(position().y, 3.0f, 0.03f);
    Walk(Vec3(0.1f, 0.0f, 0.0f), 20);  // x = 1: past the edge by more than a radius
    EXPECT_FALSE(capsule->isGrounded());
    EXPECT_LT(position().y, 3.0f);
    EXPECT_LT(capsule->velocity().y, 0.0f);
    // Falling 2 units takes about 0.64 s from rest, some 32 steps, so 60 leave time to land and
    // settle.
    Walk(Vec3(0.0f), 60);
    EXPECT_TRUE(capsule->isGrounded());
    EXPECT_NEAR(position().y, 1.0f, 0.03f);
}

TEST_F(CharacterControllerTest, RaysHitItUntilItIsDisabledThenItMovesFreely) {
    Load([&](engine::Scene& s) {
        AddBox(s, "Wall", Vec3(2.0f, 1.0f, 0.0f), Vec3(1.0f, 2.0f, 4.0f));
        AddPlayer(s);
    });
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vec3(-5.0f, 1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
    // The controller is itself a collider, so the ray reports it directly. Its surface is at x =
    // -0.5, which is 4.5 from the ray's start.
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);

    capsule->Move(Vec3(2.0f, 0.0f, 0.0f));
    // Read straight after Move, with no step between: the move takes effect at once.
    EXPECT_NEAR(position().x, 1.0f, 0.015f) << "stopped by the wall's face at x = 1.5";
    EXPECT_TRUE(HasFlag(capsule->collisionFlags(), CollisionFlags::Sides));

    capsule->enabled = false;
    ASSERT_TRUE(engine::Physics::Raycast(Vec3(-5.0f, 1.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    capsule->Move(Vec3(2.0f, 0.0f, 0.0f));
    // The full 2 units are added to x = 1, carrying the capsule through a wall that spans 1.5 to
    // 2.5.
    EXPECT_NEAR(position().x, 3.0f, 0.015f) << "no collision while disabled";
}

}  // namespace
