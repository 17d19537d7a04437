// The head bob's wave: its phase per frame, its amplitude by deflection and its reset at rest.

#include "player/HeadBobber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec3;

// Holds stick input for a number of frames and checks the local height and the phase the bobber
// leaves behind. SetUp loads one object carrying the bobber before each test. The phase advances
// by 0.18 per frame after the height has been set, so the height after frame n uses the sine of (n
// - 1) × 0.18. The expected heights rest on the component's defaults: midpoint 2.0 and amount 0.2.
class HeadBobberTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Input::Reset();
        Load([&](engine::Scene& s) {
            auto& head = s.CreateObject("Head");
            head.transform().SetLocalPosition(kStart);
            bobber = &head.AddComponent<game::HeadBobber>();
        });
    }

    void Stick(float horizontal, float vertical) {
        engine::Input::SetAxis("Horizontal", horizontal);
        engine::Input::SetAxis("Vertical", vertical);
    }
    void TearDown() override {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }
    Vec3 position() const { return bobber->transform().localPosition(); }

    // The height of 7 is far from the midpoint of 2, so a bob added to the start height would
    // show; x and z must stay as they are.
    static constexpr Vec3 kStart{0.4f, 7.0f, -0.3f};
    game::HeadBobber* bobber = nullptr;
};

TEST_F(HeadBobberTest, FirstMovingFrameStaysAtMidpointThenFollowsTheWave) {
    Stick(0.0f, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(position().y, 2.0f);  // sin(0)
    EXPECT_FLOAT_EQ(bobber->timer, 0.18f);
    Frames(1);
    EXPECT_FLOAT_EQ(position().y, 2.0f + std::sin(0.18f) * 0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(position().y, 2.0f + std::sin(0.36f) * 0.2f);
    EXPECT_FLOAT_EQ(position().x, kStart.x);
    EXPECT_FLOAT_EQ(position().z, kStart.z);
}

struct Deflection {
    float horizontal;
    float vertical;
    float amplitude;  // with the default bobbingAmount of 0.2
};
void PrintTo(const Deflection& c, std::ostream* os) {
    *os << "h " << c.horizontal << ", v " << c.vertical;
}

class HeadBobberDeflectionTest : public HeadBobberTest, public ::testing::WithParamInterface<Deflection> {};

TEST_P(HeadBobberDeflectionTest, AmplitudeScalesWithTheSumOfDeflectionsUpToFull) {
    const Deflection& c = GetParam();
    Stick(c.horizontal, c.vertical);
    Frames(2);
    EXPECT_NEAR(position().y - 2.0f, std::sin(0.18f) * c.amplitude, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Deflections, HeadBobberDeflectionTest,
                         ::testing::Values(Deflection{0.5f, 0.0f, 0.1f}, Deflection{-0.25f, 0.25f, 0.1f},
                                           Deflection{0.0f, -1.0f, 0.2f}, Deflection{1.0f, 1.0f, 0.2f},
                                           Deflection{0.7f, -0.6f, 0.2f}));

TEST_F(HeadBobberTest, LettingGoReturnsToMidpointAtOnceAndRestartsThePhase) {
    Stick(1.0f, 0.0f);
    Frames(10);
    ASSERT_NE(position().y, 2.0f);
    Stick(0.0f, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(position().y, 2.0f);
    EXPECT_FLOAT_EQ(bobber->timer, 0.0f);
    Stick(1.0f, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(position().y, 2.0f);  // sin(0) again
}

TEST_F(HeadBobberTest, PhaseWrapsOnceItPassesAFullTurn) {
    Stick(1.0f, 0.0f);
    Frames(34);  // 34 × 0.18 = 6.12, still below 2π
    EXPECT_NEAR(bobber->timer, 34 * 0.18f, 1e-4f);
    Frames(1);  // 6.30 passes 2π
    // 6.30 less a full turn leaves about 0.0168: the excess is kept, so the wave runs on without a
    // jump.
    EXPECT_NEAR(bobber->timer, 35 * 0.18f - 6.2831855f, 1e-4f);
}

TEST_F(HeadBobberTest, DisabledBobberKeepsTheHeightItLastSet) {
    Stick(1.0f, 0.0f);
    Frames(5);
    const float lastHeight = position().y;
    ASSERT_NE(lastHeight, 2.0f);
    // A running bobber would go back to 2.0 once the stick is released.
    bobber->enabled = false;
    Stick(0.0f, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(position().y, lastHeight);
}

}  // namespace
