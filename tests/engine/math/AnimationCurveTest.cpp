// Curves through keyframes.

#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

namespace {

using engine::Keyframe;

// Samples a curve whose keys are given out of time order, at, between and beyond those keys, and
// expects the end values to be held outside their range.
TEST(AnimationCurveTest, LinearSmoothAndHeldEnds) {
    engine::AnimationCurve curve({{1.0f, 0.0f, Keyframe::Interpolation::Smooth},
                                  {0.0f, 1.0f, Keyframe::Interpolation::Linear},
                                  {2.0f, 1.0f, Keyframe::Interpolation::Linear}});
    struct Case {
        float time;
        float value;
    };
    // The earlier key of a segment sets its shape: at 1.25 the smooth one gives 3(0.25²) -
    // 2(0.25³) = 0.15625.
    for (Case c : {Case{-1.0f, 1.0f}, Case{0.0f, 1.0f}, Case{0.25f, 0.75f}, Case{1.0f, 0.0f},
                   Case{1.25f, 0.15625f}, Case{1.5f, 0.5f}, Case{2.0f, 1.0f}, Case{3.0f, 1.0f}}) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << "at t = " << c.time;
    }
    EXPECT_EQ(engine::AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
