#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the ordered list of children.

#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

// Told when a watched transform's world pose or scale changes, by its own setters or an ancestor's, so
// that what follows it (the physics world) works on what moved instead of polling everything.
class TransformWatcher {
public:
    virtual void TransformMoved(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    // Local pose, relative to the parent (or the world for a root).
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) {
        localPosition_ = position;
        Moved();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat rotation) {
        localRotation_ = Normalized(rotation);
        Moved();
    }
    Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) {
        localScale_ = scale;
        Moved();
    }

    // World pose.
    Vec3 position() const;
    void SetPosition(Vec3 position);
    Quat rotation() const;
    void SetRotation(Quat rotation);
    Vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    // Product of the scales up the hierarchy (exact for unrotated or uniformly scaled parents).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Mat4 localToWorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Moves by `offset` in world space.
    void Translate(Vec3 offset) { SetPosition(position() + offset); }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // Keeps the world pose when `worldPositionStays`, else keeps the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Descendant by a path of child names, "Arm/Hand"; nullptr when absent.
    Transform* Find(std::string_view path) const;
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& children() const { return children_; }

    // Engine-facing: `watcher` hears of every change of this transform's world pose or scale. Several
    // parts of one watcher may watch a transform; it is watched until each has stopped.
    void Watch(TransformWatcher& watcher);
    void Unwatch();
    bool watched() const { return watchCount_ > 0; }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void PlaceInParent(Vec3 position);
    void RotateInParent(Quat rotation);
    // Tells the watchers of this transform and of its descendants.
    void Moved();

    Vec3 localPosition_{0.0f};
    Quat localRotation_ = IdentityRotation();
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformWatcher* watcher_ = nullptr;
    int watchCount_ = 0;
};

}  // namespace engine
