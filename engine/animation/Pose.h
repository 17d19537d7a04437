#pragma once
// The local pose of every node of a model, as clips give it: sampled at a time, blended between two
// clips, and written to the nodes' transforms. Only what a clip animates is written, so a node that no
// clip moves keeps whatever the game gives it.

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/animation/Skeleton.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

struct NodePose {
    Vec3 position{0.0f};
    Quat rotation = IdentityRotation();
    Vec3 scale{1.0f};
    std::uint8_t animated = 0;  // the ChannelMask bits a clip set
};

enum ChannelMask : std::uint8_t { kAnimatesPosition = 1, kAnimatesRotation = 2, kAnimatesScale = 4 };

class Pose {
public:
    // Every node at its rest pose, nothing animated. Sized once per model: later calls reuse the storage.
    void Reset(const AnimatedModel& model);
    // Overwrites what `clip` animates with its value at `time` seconds (clamped to the clip's keyframes).
    void Sample(const ModelClip& clip, float time);
    // Moves this pose toward `to` by `weight` (0 keeps this, 1 gives `to`); a node animated in either
    // counts as animated, its other values being the rest pose.
    void BlendToward(const Pose& to, float weight);
    // Writes the animated values to `nodes` (by node index; destroyed ones are skipped).
    void Apply(const std::vector<Ref<Transform>>& nodes) const;

    const std::vector<NodePose>& nodes() const { return nodes_; }

private:
    std::vector<NodePose> nodes_;
};

// One channel's value at `time`: its first value before the first keyframe, its last after the last one;
// between keyframes linear (spherical for rotations, the short way) or the earlier keyframe's for STEP.
Vec4 SampleChannel(const ModelChannel& channel, float time);

}  // namespace engine
