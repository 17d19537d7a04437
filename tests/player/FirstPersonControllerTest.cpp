// Walking, gravity, ladders, the head-bob switch and the look step of the first-person controller, run
// through the real frame loop and real physics on small scenes built here.

#include "player/FirstPersonController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Toggle.h"
#include "player/HeadBobber.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec3;
using game::FirstPersonController;

// Each test builds a small scene, sets the named input axes, steps whole frames and compares the
// body's position and the controller's public fields with expected values. AddPlayer has to run
// inside the Load callback, because it fills the pointers that Settle, body() and camera() use.
// Settle usually follows, so that the short drop onto the floor is over before a start position is
// taken. The input axes and FirstPersonController::currentSpeed are static and outlive a scene;
// the axes are reset around each test.
constexpr float kBodyHalfHeight =
    1.5f;  // the capsule's feet are 1.5 below the body, as the ladder test assumes

class FirstPersonControllerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    // A floor whose top is at height 0, spanning x and z in [-half, half].
    static void AddFloor(engine::Scene& s, float half = 30.0f) {
        AddBox(s, "Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(2.0f * half, 1.0f, 2.0f * half));
    }
    // `size` holds full edge lengths. Boxes are solid unless `trigger` is set, which lets the body
    // stand inside them; the tag, not the name, makes one a ladder.
    static engine::BoxCollider& AddBox(engine::Scene& s, const char* name, Vec3 center, Vec3 size,
                                       bool trigger = false, const char* tag = "Untagged") {
        auto& box = s.CreateObject(name);
        box.tag = tag;
        box.transform().SetPosition(center);
        auto& collider = box.AddComponent<engine::BoxCollider>();
        collider.size = size;
        collider.isTrigger = trigger;
        return collider;
    }
    // A ladder volume from the floor up to `top`, 1 unit deep, around `center` on the ground.
    static void AddLadder(engine::Scene& s, const char* name, Vec3 center, float top) {
        // Half of `top` as centre height stands the box on the ground: top 4 gives a span from 0
        // to 4. The y of `center` is ignored.
        AddBox(s, name, Vec3(center.x, top * 0.5f, center.z), Vec3(1.0f, top, 1.0f), true, "Ladder");
    }

    // The player's body standing on height `feet` at (x, z), its camera as first child carrying the head
    // bob, and the settings toggle that allows head bob.
    void AddPlayer(engine::Scene& s, Vec3 feetPosition) {
        auto& body = s.CreateObject("Player");
        body.tag = "Player";
        // The extra 0.01 starts the capsule just clear of the floor instead of touching it; Settle
        // closes that gap.
        body.transform().SetPosition(feetPosition + Vec3(0.0f, kBodyHalfHeight + 0.01f, 0.0f));
        auto& capsule = body.AddComponent<engine::CharacterController>();
        capsule.height = 2.0f * kBodyHalfHeight;
        capsule.radius = 0.4f;
        controller = &capsule;

        // Has to be the body's first child, since camera() takes child 0.
        auto& camera = s.CreateObject("Main Camera", &body.transform());
        camera.tag = "MainCamera";
        camera.transform().SetLocalPosition(Vec3(0.0f, 1.2f, 0.0f));
        camera.AddComponent<engine::Camera>();
        bobber = &camera.AddComponent<game::HeadBobber>();
        bobber->midpoint = 1.2f;

        toggle = &s.CreateObject("Head Bob Toggle").AddComponent<engine::Toggle>();
        toggle->SetIsOn(false);

        fpc = &body.AddComponent<FirstPersonController>();
        fpc->headBobber = bobber;
        fpc->headBobberToggle = toggle;
        fpc->climbingSpeed = 3.0f;
    }

    static void Stick(float horizontal, float vertical) {
        engine::Input::SetAxis("Horizontal", horizontal);
        engine::Input::SetAxis("Vertical", vertical);
    }
    // Mouse movement per frame: the values stay set, so the view keeps turning until the axes are
    // set again.
    static void Look(float x, float y) {
        engine::Input::SetAxis("Mouse_X", x);
        engine::Input::SetAxis("Mouse_Y", y);
    }

    Vec3 body() const { return fpc->transform().position(); }
    engine::Transform& camera() const { return *fpc->transform().GetChild(0); }

    // Lets the body settle on the ground with no input.
    void Settle() {
        Stick(0.0f, 0.0f);
        Frames(10);
        ASSERT_TRUE(controller->isGrounded());
    }

    // Not owned: these point into the loaded scene and are stale once it is unloaded, until
    // AddPlayer runs again.
    FirstPersonController* fpc = nullptr;
    engine::CharacterController* controller = nullptr;
    game::HeadBobber* bobber = nullptr;
    engine::Toggle* toggle = nullptr;
};

struct Walk {
    float horizontal;
    float vertical;
    float yawDegrees;  // the body's facing
    Vec3 direction;    // expected world direction of travel
    float speed;       // expected units per second
};
void PrintTo(const Walk& c, std::ostream* os) {
    *os << "h " << c.horizontal << ", v " << c.vertical << ", facing " << c.yawDegrees;
}

class FirstPersonWalkTest : public FirstPersonControllerTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(FirstPersonWalkTest, PlanarInputIsClampedToLengthOneAndTurnedByTheBody) {
    const Walk& c = GetParam();
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddPlayer(s, Vec3(0.0f));
        // Turned before the first frame runs. The case facing 90 expects forward to lead along +x,
        // so the look step has to carry on from this yaw.
        fpc->transform().SetRotation(engine::Euler(0.0f, c.yawDegrees, 0.0f));
    });
    Settle();
    const Vec3 start = body();
    Stick(c.horizontal, c.vertical);
    constexpr int kFrames = 30;
    Frames(kFrames);
    const Vec3 moved = body() - start;
    const float seconds = kFrames * kDt;
    EXPECT_NEAR(moved.x / seconds, c.direction.x * c.speed, 0.05f);
    EXPECT_NEAR(moved.z / seconds, c.direction.z * c.speed, 0.05f);
    EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
    EXPECT_NEAR(FirstPersonController::currentSpeed, c.speed * c.speed, 0.5f);  // squared, not plain
}

const float kDiagonal = std::sqrt(0.5f);

// Input (1, 1) has length 1.41 and is cut to 1, leaving about 7.07 units per second on each axis.
// Half a push gives half speed, so short input is not stretched to full length. The third case
// turns forward into +x, and the last walks backwards at 0.3 × 10 = 3.
INSTANTIATE_TEST_SUITE_P(Inputs, FirstPersonWalkTest,
                         ::testing::Values(Walk{1.0f, 1.0f, 0.0f, Vec3(kDiagonal, 0.0f, kDiagonal), 10.0f},
                                           Walk{0.5f, 0.0f, 0.0f, Vec3(1.0f, 0.0f, 0.0f), 5.0f},
                                           Walk{0.0f, 1.0f, 90.0f, Vec3(1.0f, 0.0f, 0.0f), 10.0f},
                                           Walk{0.0f, -0.3f, 0.0f, Vec3(0.0f, 0.0f, -1.0f), 3.0f}));

// The exact comparison needs the grounded fall speed to be set to -gravity afresh; if it kept
// accumulating on the ground, it would be lower after these frames.
TEST_F(FirstPersonControllerTest, StandingStillHoldsTheGroundedFallSpeedAndBarelyMoves) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddPlayer(s, Vec3(0.0f));
    });
    Settle();
    Frames(5);
    EXPECT_EQ(fpc->yVelocity, -fpc->gravity);
    EXPECT_LT(FirstPersonController::currentSpeed, 0.01f);
}

TEST_F(FirstPersonControllerTest, WalkingOffALedgeFallsFasterByGravityEachFrameFromTheGroundedSpeed) {
    Load([&](engine::Scene& s) {
        AddBox(s, "Ledge", Vec3(0.0f, 4.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
        AddPlayer(s, Vec3(0.0f, 5.0f, 0.0f));
    });
    Settle();
    Stick(0.0f, 1.0f);
    std::vector<float> speeds;
    Frames(40, kDt, [&](int) { speeds.push_back(fpc->yVelocity); });
    speeds.push_back(fpc->yVelocity);
    std::size_t firstAirborne = 0;
    while (firstAirborne < speeds.size() && speeds[firstAirborne] == -fpc->gravity) ++firstAirborne;
    ASSERT_LT(firstAirborne + 2, speeds.size()) << "never left the ledge";
    // Gravity is 10 here and adds to the grounded -10, so the fall does not start from 0: the
    // first airborne frame gives -10 - 10 × kDt, the next has twice that increase.
    EXPECT_NEAR(speeds[firstAirborne], -10.0f - 10.0f * kDt, 1e-4f);
    EXPECT_NEAR(speeds[firstAirborne + 1], -10.0f - 2.0f * 10.0f * kDt, 1e-4f);
}

TEST_F(FirstPersonControllerTest, PushingForwardInALadderClimbsStraightUpAndSidewaysStillMoves) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        // Spans z 0.1 to 1.1, which the capsule of radius 0.4 at z 0 already reaches into. At 20
        // wide and high, it still surrounds the body after the climb and the sideways walk.
        AddBox(s, "Ladder", Vec3(0.0f, 10.0f, 0.6f), Vec3(20.0f, 20.0f, 1.0f), true, "Ladder");
        AddPlayer(s, Vec3(0.0f));
    });
    Settle();
    ASSERT_TRUE(fpc->climbing);
    const Vec3 start = body();
    Stick(0.6f, 0.8f);  // length 1: sideways 0.6 × speed
    Frames(30);
    const Vec3 moved = body() - start;
    const float seconds = 30 * kDt;
    EXPECT_NEAR(moved.y / seconds, fpc->climbingSpeed, 0.1f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
    EXPECT_NEAR(moved.x / seconds, 6.0f, 0.1f);
    EXPECT_EQ(fpc->yVelocity, fpc->climbingSpeed);
}

// Standing in the volume sets `climbing`, yet only a forward push lifts the body. With vertical 0
// or -1 the fall speed is the grounded -gravity, and -1 walks backwards by speed × 10 frames ×
// kDt.
TEST_F(FirstPersonControllerTest, NoForwardPushInALadderMeansGravityAndWalking) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddLadder(s, "Ladder", Vec3(0.0f, 0.0f, 0.0f), 20.0f);
        AddPlayer(s, Vec3(0.0f));
    });
    Settle();
    ASSERT_TRUE(fpc->climbing);
    for (float vertical : {0.0f, -1.0f}) {
        const Vec3 start = body();
        Stick(0.0f, vertical);
        Frames(10);
        EXPECT_EQ(fpc->yVelocity, -fpc->gravity) << "vertical " << vertical;
        EXPECT_NEAR(body().y, start.y, 1e-3f) << "vertical " << vertical;
        EXPECT_NEAR(body().z - start.z, vertical * fpc->speed * 10 * kDt, 0.02f) << "vertical " << vertical;
    }
}

// The ladder's top is at 4, so the top counts as reached once the feet pass 3.5.
class LadderTopTest : public FirstPersonControllerTest {
protected:
    // The ladder spans z 0.1 to 1.1, within reach of the standing capsule. The optional wall's
    // near face is at x -2.5, about 2.1 from the capsule's side, and it rises to 10, above the
    // ladder's top.
    void Build(bool wallBeside) {
        Load([&](engine::Scene& s) {
            AddFloor(s);
            AddLadder(s, "Ladder", Vec3(0.0f, 0.0f, 0.6f), kTop);
            if (wallBeside) AddBox(s, "Wall", Vec3(-3.0f, 5.0f, 0.0f), Vec3(1.0f, 10.0f, 10.0f));
            AddPlayer(s, Vec3(0.0f));
        });
        Settle();
        ASSERT_FLOAT_EQ(fpc->colMax, kTop);
    }
    // Climbs until the frame in which the top is first reached.
    void ClimbToTop() {
        Stick(0.0f, 1.0f);
        // yVelocity is -gravity on the ground and climbingSpeed on the way up, so 0 marks the top.
        // Build must have settled the body first, because a speed still at 0 would end the loop at
        // once. The limit of 200 frames only bounds a climb that fails.
        for (int frame = 0; frame < 200 && fpc->yVelocity != 0.0f; ++frame) Frames(1);
        ASSERT_EQ(fpc->yVelocity, 0.0f);
        ASSERT_GT(body().y - kBodyHalfHeight, kTop - 0.5f);
    }
    static constexpr float kTop = 4.0f;
};

TEST_F(LadderTopTest, WithAWallBesideThePlayerHangsAtTheTop) {
    Build(true);
    ClimbToTop();
    const Vec3 top = body();
    Frames(20);
    EXPECT_NEAR(body().y, top.y, 1e-3f);
    EXPECT_NEAR(body().z, top.z, 1e-3f);
    EXPECT_EQ(fpc->yVelocity, 0.0f);
}

TEST_F(LadderTopTest, WithNothingBesideThePlayerStepsOffForward) {
    Build(false);
    ClimbToTop();
    const Vec3 top = body();
    // Forward is still held from ClimbToTop. After only three frames the step ahead has begun and
    // the height is still that of the top.
    Frames(3);
    EXPECT_GT(body().z, top.z + 0.3f);
    EXPECT_NEAR(body().y, top.y, 1e-3f);
}

TEST_F(LadderTopTest, FeetExactlyHalfAUnitBelowTheTopStillClimb) {
    Build(true);
    Stick(0.0f, 1.0f);
    // Moves the recorded top to the body instead of climbing to an exact height: feet at 0 would
    // give 0.5. The comparison is strict, so equality still climbs.
    fpc->colMax = body().y - kBodyHalfHeight + 0.5f;  // feet height == colMax − 0.5
    Frames(1);
    EXPECT_EQ(fpc->yVelocity, fpc->climbingSpeed);
}

TEST_F(LadderTopTest, ReachingTheTopEndsTheFrameWithHeadBobExactlyWhenTheToggleIsOn) {
    for (bool toggleOn : {false, true}) {
        SCOPED_TRACE(toggleOn ? "toggle on" : "toggle off");
        Build(true);
        toggle->SetIsOn(toggleOn);
        // Starting from on in both passes makes the off result proof that reaching the top
        // switched the bobber off.
        bobber->enabled = true;
        ClimbToTop();
        EXPECT_EQ(bobber->isEnabled(), toggleOn);
        engine_.scenes().UnloadCurrent();
    }
}

TEST_F(FirstPersonControllerTest, HeadBobIsSwitchedOnWhileTheToggleIsOnAndLeftAloneOtherwise) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddPlayer(s, Vec3(0.0f));
    });
    bobber->enabled = false;
    Frames(2);
    EXPECT_FALSE(bobber->isEnabled());
    toggle->SetIsOn(true);
    Frames(1);
    EXPECT_TRUE(bobber->isEnabled());
    toggle->SetIsOn(false);
    Frames(1);
    EXPECT_TRUE(bobber->isEnabled());  // the toggle only ever switches it on
}

// Walks sideways (no forward push, so no climbing) along +x through a row of volumes.
TEST_F(FirstPersonControllerTest, LadderTopIsTheHighestEnteredUntilABsVolumeIsLeft) {
    Load([&](engine::Scene& s) {
        AddFloor(s, 40.0f);
        // Each ladder is 1 wide, so the capsule touches it within 0.9 of its centre. Leaving Low
        // keeps its 3, Tall raises that to 6, and the lower tops of 4 and 2 change nothing.
        AddLadder(s, "Low", Vec3(3.0f, 0.0f, 0.0f), 3.0f);
        AddLadder(s, "Tall", Vec3(6.0f, 0.0f, 0.0f), 6.0f);
        AddLadder(s, "Lower", Vec3(9.0f, 0.0f, 0.0f), 4.0f);
        AddLadder(s, "bs", Vec3(12.0f, 0.0f, 0.0f), 2.0f);  // a ladder, whatever its name
        // Named like the ladder before it but without the Ladder tag; leaving this one resets
        // colMax to -100.
        AddBox(s, "bs", Vec3(15.0f, 1.5f, 0.0f), Vec3(1.0f, 3.0f, 1.0f), true);
        AddPlayer(s, Vec3(0.0f));
    });
    Settle();
    Stick(1.0f, 0.0f);
    struct Checkpoint {
        float x;
        float colMax;
    };
    for (const Checkpoint& c : {Checkpoint{4.5f, 3.0f}, Checkpoint{7.5f, 6.0f}, Checkpoint{10.5f, 6.0f},
                                Checkpoint{13.5f, 6.0f}, Checkpoint{17.0f, -100.0f}}) {
        for (int frame = 0; frame < 100 && body().x < c.x; ++frame) Frames(1);
        EXPECT_FLOAT_EQ(fpc->colMax, c.colMax) << "at x " << body().x;
        EXPECT_FALSE(fpc->climbing) << "at x " << body().x;
    }
}

TEST_F(FirstPersonControllerTest, EnablingOrDisablingResetsTheSharedSpeedAtOnce) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddPlayer(s, Vec3(0.0f));
    });
    Settle();
    Stick(0.0f, 1.0f);
    Frames(5);
    ASSERT_GT(FirstPersonController::currentSpeed, 50.0f);
    fpc->enabled = false;
    EXPECT_EQ(FirstPersonController::currentSpeed, 0.0f);
    // Any value but 0 will do: disabling has already cleared the speed, so a reset on enabling
    // would not show otherwise.
    FirstPersonController::currentSpeed = 42.0f;
    fpc->enabled = true;
    EXPECT_EQ(FirstPersonController::currentSpeed, 0.0f);
}

TEST_F(FirstPersonControllerTest, DisabledCapsuleStopsMovingAndTurningAndKeepsTheSharedSpeed) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddPlayer(s, Vec3(0.0f));
    });
    Settle();
    Stick(0.0f, 1.0f);
    Frames(5);
    const float lastSpeed = FirstPersonController::currentSpeed;
    const Vec3 where = body();
    const engine::Quat facing = fpc->transform().rotation();
    // Only the capsule is off; the controller stays enabled with walk and look input held.
    // Position, rotation and currentSpeed must stay untouched, hence the exact comparisons.
    controller->enabled = false;
    Look(5.0f, 5.0f);
    Frames(10);
    EXPECT_EQ(body(), where);
    EXPECT_EQ(fpc->transform().rotation(), facing);
    EXPECT_EQ(FirstPersonController::currentSpeed, lastSpeed);
}

TEST_F(FirstPersonControllerTest, PitchStopsAtNinetyEachWayWhileYawTurnsFreely) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddPlayer(s, Vec3(0.0f));
    });
    Look(0.0f, 10.0f);  // 20 degrees up per frame
    Frames(10);
    EXPECT_NEAR(camera().forward().y, 1.0f, 1e-5f);
    EXPECT_EQ(fpc->cameraTargetRot.w, 1.0f);  // stored as the clamp returns it, unnormalised
    // With w fixed at 1, x is the tangent of half the pitch: tan(45°) = 1 for 90 degrees, negative
    // for looking up.
    EXPECT_NEAR(fpc->cameraTargetRot.x, -1.0f, 1e-5f);
    Look(0.0f, -10.0f);
    Frames(20);
    EXPECT_NEAR(camera().forward().y, -1.0f, 1e-5f);

    Look(10.0f, 0.0f);  // 20 degrees right per frame: 500 degrees in 25 frames
    Frames(25);
    const Vec3 facing = fpc->transform().forward();
    // 500 degrees is one full turn plus 140, and yaw 0 faces +z.
    EXPECT_NEAR(facing.x, std::sin(glm::radians(140.0f)), 1e-4f);
    EXPECT_NEAR(facing.z, std::cos(glm::radians(140.0f)), 1e-4f);
}

TEST_F(FirstPersonControllerTest, SetRotationTurnsAtOnceEvenWhenSmoothingAndLeavesThePitch) {
    Load([&](engine::Scene& s) {
        AddFloor(s);
        AddPlayer(s, Vec3(0.0f));
        fpc->smooth = true;
    });
    Look(0.0f, 5.0f);
    Frames(10);
    const engine::Quat pitchTarget = fpc->cameraTargetRot;
    const engine::Quat facing = engine::Euler(0.0f, 90.0f, 0.0f);
    Look(0.0f, 0.0f);
    // No frame runs before the checks: transform and yaw target must both change in this call, or
    // smoothing would later turn the body back toward the old target.
    fpc->SetRotation(facing);
    EXPECT_NEAR(engine::Angle(fpc->transform().localRotation(), facing), 0.0f, 1e-3f);
    EXPECT_EQ(fpc->characterTargetRot, facing);
    EXPECT_EQ(fpc->cameraTargetRot, pitchTarget);

    Look(5.0f, 0.0f);  // 10 degrees a frame toward a target that keeps moving from 90
    Frames(1);
    const float yaw = engine::EulerAngles(fpc->transform().localRotation()).y;
    EXPECT_GT(yaw, 90.0f);
    EXPECT_LT(yaw, 100.0f);  // eased, not set
    EXPECT_NEAR(engine::EulerAngles(fpc->characterTargetRot).y, 100.0f, 1e-3f);
}

}  // namespace
