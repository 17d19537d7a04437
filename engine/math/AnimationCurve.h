#pragma once
// A float-to-float curve through keyframes, each with linear or smooth interpolation toward the next.
// Outside the keys the curve holds the value of the nearest end key.

#include <vector>

namespace engine {

struct Keyframe {
    enum class Interpolation { Linear, Smooth };
    float time = 0.0f;
    float value = 0.0f;
    Interpolation interpolation = Interpolation::Smooth;  // of the segment that starts at this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
