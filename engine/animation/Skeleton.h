#pragma once
// What animation needs of a model: its hierarchy of named nodes with their rest poses, and the clips that
// move them; and the component that holds such a model on an object (a renderer), so that an animator
// finds it without knowing who draws it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

struct ModelNode {
    std::string name;
    int parent = -1;  // an earlier node (nodes are listed parents first), or -1 for a root
    Vec3 position{0.0f};
    Quat rotation = IdentityRotation();
    Vec3 scale{1.0f};
};

enum class ChannelPath { Translation, Rotation, Scale };
enum class ChannelInterpolation { Linear, Step };

// One animated property of one node: keyframe times (increasing) and a value per time (x, y, z for
// translation and scale; a quaternion x, y, z, w for rotation).
struct ModelChannel {
    int node = -1;
    ChannelPath path = ChannelPath::Translation;
    ChannelInterpolation interpolation = ChannelInterpolation::Linear;
    std::vector<float> times;
    std::vector<Vec4> values;
};

struct ModelClip {
    std::string name;
    float duration = 0.0f;  // the last keyframe time of any channel
    std::vector<ModelChannel> channels;
};

struct AnimatedModel {
    std::vector<ModelNode> nodes;
    std::vector<ModelClip> clips;

    // nullptr when the model has no clip of that name.
    const ModelClip* FindClip(std::string_view name) const;
};

class AnimatedModelSource {
public:
    // The model on this object (nullptr for none) and its path as the scene gave it.
    virtual const AnimatedModel* animatedModel() const = 0;
    virtual const std::string& animatedModelPath() const = 0;
    // The objects made for the model's nodes, by node index.
    virtual const std::vector<Ref<Transform>>& modelNodes() const = 0;

protected:
    ~AnimatedModelSource() = default;
};

}  // namespace engine
