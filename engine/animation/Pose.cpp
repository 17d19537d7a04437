/*
 * Turns keyframed clips into node transforms. A pose is reset to the model's rest values, sampled
 * from a clip, perhaps blended toward a second pose, and then applied. The animated bits set while
 * sampling travel with each node and decide which properties are written at the end. Resetting has
 * to come first: it sizes the node array, and sampling skips channels whose node lies outside it.
 */
#include "engine/animation/Pose.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The constructor takes w first, while keyframe values carry it last.
Quat AsQuat(Vec4 v) {
    return Quat(v.w, v.x, v.y, v.z);
}

Vec4 AsVec4(Quat q) {
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

Vec4 SampleChannel(const ModelChannel& channel, float time) {
    const std::vector<float>& times = channel.times;
    if (times.empty()) return Vec4(0.0f);
    if (time <= times.front()) return channel.values.front();
    if (time >= times.back()) return channel.values.back();
    // Finds the first keyframe later than time. The early returns above keep it between 1 and the
    // last index, so before is valid too. With keyframes at 0, 1 and 2 and time 1, after is 2 and
    // before is 1: t is 0, and a Step channel already gives the value of keyframe 1.
    const auto after = static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    const std::size_t before = after - 1;
    if (channel.interpolation == ChannelInterpolation::Step) return channel.values[before];
    const float t = (time - times[before]) / (times[after] - times[before]);
    if (channel.path == ChannelPath::Rotation) {
        return AsVec4(Slerp(AsQuat(channel.values[before]), AsQuat(channel.values[after]), t));
    }
    return channel.values[before] + (channel.values[after] - channel.values[before]) * t;
}

void Pose::Reset(const AnimatedModel& model) {
    nodes_.resize(model.nodes.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const ModelNode& rest = model.nodes[i];
        // The zero mask forgets what an earlier clip animated; otherwise Apply would go on writing
        // those properties.
        nodes_[i] = {rest.position, rest.rotation, rest.scale, 0};
    }
}

void Pose::Sample(const ModelClip& clip, float time) {
    for (const ModelChannel& channel : clip.channels) {
        if (channel.node < 0 || static_cast<std::size_t>(channel.node) >= nodes_.size()) continue;
        NodePose& node = nodes_[static_cast<std::size_t>(channel.node)];
        const Vec4 value = SampleChannel(channel, time);
        switch (channel.path) {
            case ChannelPath::Translation:
                node.position = Vec3(value);
                node.animated |= kAnimatesPosition;
                break;
            case ChannelPath::Rotation:
                // A keyframe's value can come back just as stored, so it is brought to unit length
                // here.
                node.rotation = Normalized(AsQuat(value));
                node.animated |= kAnimatesRotation;
                break;
            case ChannelPath::Scale:
                node.scale = Vec3(value);
                node.animated |= kAnimatesScale;
                break;
        }
    }
}

void Pose::BlendToward(const Pose& to, float weight) {
    const std::size_t count = std::min(nodes_.size(), to.nodes_.size());
    for (std::size_t i = 0; i < count; ++i) {
        NodePose& node = nodes_[i];
        const NodePose& target = to.nodes_[i];
        node.position = Lerp(node.position, target.position, weight);
        node.rotation = Lerp(node.rotation, target.rotation, weight);
        node.scale = Lerp(node.scale, target.scale, weight);
        node.animated |= target.animated;
    }
}

void Pose::Apply(const std::vector<Ref<Transform>>& nodes) const {
    const std::size_t count = std::min(nodes_.size(), nodes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const NodePose& node = nodes_[i];
        Transform* transform = node.animated ? nodes[i].get() : nullptr;
        if (!transform) continue;
        if (node.animated & kAnimatesPosition) transform->SetLocalPosition(node.position);
        if (node.animated & kAnimatesRotation) transform->SetLocalRotation(node.rotation);
        if (node.animated & kAnimatesScale) transform->SetLocalScale(node.scale);
    }
}

}  // namespace engine
