// The torch: taken by a tap on its collider from within reach of its hold point, following that point,
// and laid back at its starting pose by ResetTorch. Taps go through the real pointer path and physics.

#include "player/HoldTorch.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Builds a one-torch scene, taps it through Input, and reads the outcome from the torch's flags,
// collider, pose and sound. Build must run first in each test, because it fills the raw pointers
// that TapTorch, holdPoint and the assertions dereference. The camera stays 4 units from the torch
// throughout, while tests move the hold point, so a refused tap comes from the hold point's
// distance and not from the camera's. Input is process-wide state, so the fixture resets it around
// each test.
constexpr Vec3 kTorchPlace{0.0f, 1.0f, 4.0f};

class HoldTorchTest : public testing_support::EngineFixture {
protected:
    void SetUp() override { engine::Input::Reset(); }
    void TearDown() override {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    // A camera at the origin looking along +z at the torch, and the torch's hold point `reach` units in
    // front of the torch's place, toward the camera.
    void Build(float reach) {
        Load([&](engine::Scene& s) {
            auto& camera = s.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
            camera.AddComponent<engine::Camera>();

            auto& holdPoint = s.CreateObject("Hold Point");
            holdPoint.transform().SetPosition(kTorchPlace - Vec3(0.0f, 0.0f, reach));
            // Turned well away from the torch's own 10-degree tilt, so that the gradual turning
            // has an angle to cover.
            holdPoint.transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));

            auto& object = s.CreateObject("Torch");
            object.transform().SetPosition(kTorchPlace);
            object.transform().SetRotation(kTorchRotation);
            auto& collider = object.AddComponent<engine::BoxCollider>();
            collider.size = Vec3(0.4f, 0.4f, 0.4f);
            sound = &object.AddComponent<engine::AudioSource>();
            sound->playOnAwake = false;
            // The samples are all zero, so the clip is silent yet has a length for isPlaying() and
            // time() to report on.
            sound->clip =
                std::make_shared<engine::AudioClip>("click", 1, 1000, std::vector<std::int16_t>(1000));
            torch = &object.AddComponent<game::HoldTorch>();
            torch->target = holdPoint.transform();
            torch->col = collider;
            torch->pickUpSound = sound;
        });
        Frames(1);
    }

    // One frame with a press of the primary pointer on the torch's place on screen.
    void TapTorch() {
        engine::Input::BeginFrame();
        // Read at the time of the tap, so a torch that has been moved or reset is still aimed at
        // where it now lies.
        const Vec3 pixel = engine::Camera::main()->WorldToScreenPoint(torch->transform().position());
        engine::Input::PressPointer(engine::Vec2(pixel.x, pixel.y));
        Frames(1);
        // The release is entered after the frame has run, so exactly one Frames call sees the
        // fresh press.
        engine::Input::BeginFrame();
        engine::Input::ReleasePointer();
    }
    engine::Transform& holdPoint() { return *torch->target; }

    static inline const Quat kTorchRotation = engine::Euler(10.0f, 0.0f, 0.0f);
    // Both point at components owned by the scene and are null until Build has run.
    game::HoldTorch* torch = nullptr;
    engine::AudioSource* sound = nullptr;
};

struct Reach {
    float distance;
    bool taken;
};
void PrintTo(const Reach& c, std::ostream* os) {
    *os << "hold point " << c.distance << " away";
}

class HoldTorchReachTest : public HoldTorchTest, public ::testing::WithParamInterface<Reach> {};

// Taking changes three things together: work goes on, the collider goes off and the sound starts.
// With a distance of 2.99 the hold point stands at z = 1.01 and the tap takes the torch.
TEST_P(HoldTorchReachTest, TapTakesTheTorchOnlyWhenItsHoldPointIsCloserThanThree) {
    Build(GetParam().distance);
    TapTorch();
    EXPECT_EQ(torch->work, GetParam().taken);
    EXPECT_EQ(torch->col->isEnabled(), !GetParam().taken);
    EXPECT_EQ(sound->isPlaying(), GetParam().taken);
}

// The bound is strict: 2.99 is taken while exactly 3.0 is refused.
INSTANTIATE_TEST_SUITE_P(Distances, HoldTorchReachTest,
                         ::testing::Values(Reach{2.99f, true}, Reach{3.0f, false}, Reach{1.0f, true},
                                           Reach{3.5f, false}));

TEST_F(HoldTorchTest, TakenTorchIgnoresLaterTapsAndPlaysItsSoundOnce) {
    Build(2.0f);
    TapTorch();
    ASSERT_TRUE(torch->work);
    Frames(10);
    const float played = sound->time();
    ASSERT_GT(played, 0.0f);
    // Called directly because the collider is off by now and a real tap could not hit it.
    torch->OnMouseDown();  // a press delivered while taken, as if its collider were hit
    Frames(1);
    // A restarted sound would have played for about one frame here, well short of the ten or so in
    // `played`.
    EXPECT_GT(sound->time(), played);  // not restarted
    EXPECT_TRUE(torch->work);
}

TEST_F(HoldTorchTest, TakenTorchSitsOnItsHoldPointAndTurnsATenthOfTheWayEachFrame) {
    Build(2.0f);
    TapTorch();
    ASSERT_TRUE(torch->work);
    holdPoint().SetPosition(Vec3(3.0f, 2.0f, 1.0f));
    // Starts from the pose after the tap, so whatever turning the tap's own frame did does not
    // matter.
    Quat expected = torch->transform().rotation();
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        // Each step covers a tenth of the angle still left, not of the whole, so roughly 0.9 * 0.9
        // * 0.9 = 0.73 of it remains after three frames. The position, by contrast, must match
        // from the first frame on.
        expected = engine::Lerp(expected, holdPoint().rotation(), 0.1f);
        EXPECT_NEAR(glm::distance(torch->transform().position(), Vec3(3.0f, 2.0f, 1.0f)), 0.0f, 1e-5f);
        EXPECT_NEAR(engine::Angle(torch->transform().rotation(), expected), 0.0f, 1e-2f);
    }
    // The factor is per frame: a longer frame turns it no further.
    Frames(1, 0.5f);
    expected = engine::Lerp(expected, holdPoint().rotation(), 0.1f);
    EXPECT_NEAR(engine::Angle(torch->transform().rotation(), expected), 0.0f, 1e-2f);
}

TEST_F(HoldTorchTest, ResetLaysTheTakenTorchBackWhereTheSceneStartedAndItMustBeTakenAgain) {
    Build(2.0f);
    TapTorch();
    holdPoint().SetPosition(Vec3(-2.0f, 1.5f, 0.5f));
    Frames(5);
    // Guards the test itself: the torch has to be away from its place, here by about 4.06 units,
    // or the reset would have nothing to undo.
    ASSERT_GT(glm::distance(torch->transform().position(), kTorchPlace), 1.0f);

    torch->ResetTorch();
    EXPECT_FALSE(torch->work);
    EXPECT_TRUE(torch->col->isEnabled());
    // Several frames pass so that a torch still following its hold point would have left its place
    // again.
    Frames(5);
    EXPECT_NEAR(glm::distance(torch->transform().position(), kTorchPlace), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Angle(torch->transform().rotation(), kTorchRotation), 0.0f, 1e-2f);

    // The hold point was left about 4.06 units away, beyond reach, so it is brought to 1 unit
    // before the second tap.
    holdPoint().SetPosition(kTorchPlace - Vec3(0.0f, 0.0f, 1.0f));
    TapTorch();
    EXPECT_TRUE(torch->work);
}

TEST_F(HoldTorchTest, ResetOfATorchNeverTakenLeavesItLyingWithItsColliderOn) {
    Build(2.0f);
    // No tap has happened, so the starting pose must already be known without the torch having
    // been taken. The hold point is within reach at 2 units, which shows that nearness alone does
    // not pick the torch up.
    torch->ResetTorch();
    Frames(2);
    EXPECT_FALSE(torch->work);
    EXPECT_TRUE(torch->col->isEnabled());
    EXPECT_NEAR(glm::distance(torch->transform().position(), kTorchPlace), 0.0f, 1e-5f);
    EXPECT_FALSE(sound->isPlaying());
}

}  // namespace
