/*
 * Sorts the keys once on construction, so that Evaluate can find the segment around a time by
 * binary search.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks leave time between the first and last key, so both next and the key before it
    // exist.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    float span = to.time - from.time;
    float t = span > 0.0f ? (time - from.time) / span : 1.0f;
    if (from.interpolation == Keyframe::Interpolation::Smooth) t = t * t * (3.0f - 2.0f * t);  // ease in and out
    return from.value + (to.value - from.value) * t;
}

}  // namespace engine
