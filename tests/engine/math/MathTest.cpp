// The rotation conventions, pinned with numbers.

#include "engine/math/Math.h"

#include <gtest/gtest.h>

namespace {

using engine::Quat;
using engine::Vec3;

// Checks the rotation and vector helpers against numbers worked out by hand, with angles in
// degrees. ExpectNear compares one component at a time, so a failure shows which axis is off.
// Rotations are mostly judged by where they send a vector, because a quaternion and its negative
// are the same rotation. Two parameterised suites cover building from Euler angles and reading
// them back, and the plain tests after them cover look rotations, product order, blending and
// normalising.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct EulerCase {
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

class EulerRotationTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRotationTest, MapsDirectionsAsTheConventionsSay) {
    const EulerCase& c = GetParam();
    ExpectNear(engine::Euler(c.euler) * c.input, c.expected);
}

// The last three rows fix the order z, x, y. For {90, 90, 0} the pitch leaves +x alone and the yaw
// then turns it to -z; with the yaw first, the pitch would carry that -z up to +y.
INSTANTIATE_TEST_SUITE_P(
    Conventions, EulerRotationTest,
    ::testing::Values(EulerCase{{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw turns +z toward +x
                      EulerCase{{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch turns forward downward
                      EulerCase{{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll about +z
                      EulerCase{{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},  // negative yaw turns left
                      EulerCase{{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // x applied before y
                      EulerCase{{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z applied before y
                      EulerCase{{90, 0, 90}, {1, 0, 0}, {0, 0, 1}}));  // z applied before x

struct EulerReadCase {
    Vec3 written;
    Vec3 read;
};

class EulerReadBackTest : public ::testing::TestWithParam<EulerReadCase> {};

TEST_P(EulerReadBackTest, ReadsBackEachAngleInZeroTo360) {
    ExpectNear(engine::EulerAngles(engine::Euler(GetParam().written)), GetParam().read, 1e-2f);
}

// Negative angles come back with 360 added, so -89 reads 271, and 370 wraps to 10. The -89 pitch
// stays a degree short of the pole, where yaw and roll can no longer be told apart.
INSTANTIATE_TEST_SUITE_P(RoundTrip, EulerReadBackTest,
                         ::testing::Values(EulerReadCase{{0, 0, 0}, {0, 0, 0}},
                                           EulerReadCase{{10, 20, 30}, {10, 20, 30}},
                                           EulerReadCase{{-90 + 1, 0, 0}, {271, 0, 0}},
                                           EulerReadCase{{0, -45, 0}, {0, 315, 0}},
                                           EulerReadCase{{45, 200, 300}, {45, 200, 300}},
                                           EulerReadCase{{0, 370, 0}, {0, 10, 0}}));

TEST(MathTest, LookRotationPointsZAlongForwardAndYTowardUp) {
    Quat q = engine::LookRotation({1, 0, 0});
    ExpectNear(q * engine::kForward, {1, 0, 0});
    ExpectNear(q * engine::kUp, {0, 1, 0});
    ExpectNear(engine::EulerAngles(q), {0, 90, 0}, 1e-2f);

    Quat tilted = engine::LookRotation({0, 0, 1}, {1, 1, 0});  // up made perpendicular to forward
    ExpectNear(tilted * engine::kUp, glm::normalize(Vec3(1, 1, 0)));

    // Up must not run along forward, or the roll is undetermined, so a view straight down is given
    // +z as its up.
    Quat down = engine::LookRotation({0, -1, 0}, {0, 0, 1});
    ExpectNear(down * engine::kForward, {0, -1, 0});
    EXPECT_NEAR(engine::EulerAngles(down).x, 90.0f, 1e-2f);
}

TEST(MathTest, ProductAppliesTheRightOperandFirst) {
    Quat yaw = engine::Euler(0, 90, 0);
    Quat pitch = engine::Euler(90, 0, 0);
    // Pitch first takes +z to -y, which lies on the yaw axis and stays put. Swapped, yaw takes +z
    // to +x, which lies on the pitch axis.
    ExpectNear((yaw * pitch) * Vec3(0, 0, 1), {0, -1, 0});
    ExpectNear((pitch * yaw) * Vec3(0, 0, 1), {1, 0, 0});
}

TEST(MathTest, BlendsTurnTheShortWay) {
    Quat from = engine::Euler(0, 10, 0);
    Quat to = -engine::Euler(0, 30, 0);  // same rotation, other sign
    // Both blends must allow for the flipped sign; taken as it stands, halfway would be 200
    // degrees, the long way round.
    EXPECT_NEAR(engine::EulerAngles(engine::Lerp(from, to, 0.5f)).y, 20.0f, 1e-2f);
    EXPECT_NEAR(engine::EulerAngles(engine::Slerp(from, to, 0.5f)).y, 20.0f, 1e-2f);
    EXPECT_NEAR(engine::EulerAngles(engine::Slerp(engine::Euler(0, 0, 0), engine::Euler(0, 90, 0), 0.5f)).y,
                45.0f, 1e-2f);
    // The linear blend is not spherical: a tenth of the way through a 90-degree turn is about 8.33 degrees.
    float lerpTenth = engine::EulerAngles(engine::Lerp(engine::Euler(0, 0, 0), engine::Euler(0, 90, 0), 0.1f)).y;
    // In half angles, 0.9(1, 0) + 0.1(0.7071, 0.7071) = (0.9707, 0.0707), which is 4.17 degrees,
    // doubled 8.33. A spherical blend would give 9.
    EXPECT_NEAR(lerpTenth, 8.33f, 0.01f);
    // A plain weighted sum of these two would have length of about 0.997, so this fails if the
    // blend is not normalised.
    EXPECT_NEAR(glm::length(glm::vec4(engine::Lerp(from, to, 0.3f).x, engine::Lerp(from, to, 0.3f).y,
                                      engine::Lerp(from, to, 0.3f).z, engine::Lerp(from, to, 0.3f).w)),
                1.0f, 1e-5f);
}

TEST(MathTest, VectorHelpers) {
    ExpectNear(engine::Lerp(Vec3(0), Vec3(10, 0, 0), 0.25f), {2.5f, 0, 0});
    // The blend factor is clamped to 1; unclamped, this would overshoot to 20.
    ExpectNear(engine::Lerp(Vec3(0), Vec3(10, 0, 0), 2.0f), {10, 0, 0});
    ExpectNear(engine::MoveTowards(Vec3(0), Vec3(10, 0, 0), 3.0f), {3, 0, 0});
    ExpectNear(engine::MoveTowards(Vec3(0), Vec3(1, 0, 0), 3.0f), {1, 0, 0});
    EXPECT_NEAR(engine::Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f, 1e-4f);
    EXPECT_NEAR(engine::Angle(Vec3(1, 0, 0), Vec3(-2, 0, 0)), 180.0f, 1e-3f);
    // A zero vector has no direction, so the angle is defined as 0 instead of NaN.
    EXPECT_EQ(engine::Angle(Vec3(0), Vec3(1, 0, 0)), 0.0f);
    EXPECT_NEAR(engine::Angle(engine::Euler(0, 0, 0), engine::Euler(0, 270, 0)), 90.0f, 1e-2f);
}

TEST(MathTest, UnnormalisedRotationsAreNormalisedWhenApplied) {
    Quat scaled = engine::Euler(0, 90, 0) * 3.0f;
    Quat normalized = engine::Normalized(scaled);
    ExpectNear(normalized * Vec3(0, 0, 1), {1, 0, 0});
    // A zero quaternion has no length to divide by and falls back to the identity.
    EXPECT_EQ(engine::Normalized(Quat(0, 0, 0, 0)), engine::IdentityRotation());
}

}  // namespace
