/*
 * Stores only the local pose and scale, and computes world values on demand by recursing up the
 * parents, so no cached value can go stale. World setters convert into the parent's space first,
 * then call Moved once, which notifies watchers down the whole subtree.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 position) {
    PlaceInParent(position);
    Moved();
}

// Writes the local value without notifying, so that callers can change position and rotation
// together and report a single move.
void Transform::PlaceInParent(Vec3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return Normalized(parent_->rotation() * localRotation_);
}

void Transform::SetRotation(Quat rotation) {
    RotateInParent(rotation);
    Moved();
}

void Transform::RotateInParent(Quat rotation) {
    rotation = Normalized(rotation);
    // World rotation is parent times local, so the parent's inverse goes on the left. With a
    // parent at 90 degrees about Y and a target of 120, the local rotation is 30.
    localRotation_ = parent_ ? Normalized(glm::inverse(parent_->rotation()) * rotation) : rotation;
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    PlaceInParent(position);
    RotateInParent(rotation);
    Moved();
}

void Transform::Watch(TransformWatcher& watcher) {
    watcher_ = &watcher;
    ++watchCount_;
}

void Transform::Unwatch() {
    // Only one watcher is held, with a count of its Watch calls: after two, the first Unwatch
    // keeps it and the second drops it. Surplus calls do nothing.
    if (watchCount_ > 0 && --watchCount_ == 0) watcher_ = nullptr;
}

void Transform::Moved() {
    if (watcher_) watcher_->TransformMoved(*this);
    for (Transform* child : children_) child->Moved();
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotate, then translate, as in the matrix. Unrotated, with scale 2 and position
    // (5,0,0), the point (1,0,0) becomes (7,0,0).
    Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes the steps of TransformPoint in reverse, starting from the root's. An axis with zero scale
// has no inverse and yields 0 instead of infinity or NaN.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would close a loop, and the recursion up the parents
    // would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // Pose and active state are read before detaching, because the old parent contributes to them.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    bool wasActive = gameObject().activeInHierarchy();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Scale is not compensated: a child of scale 1 placed under a root of scale 2 gets a
    // lossyScale of 2.
    if (worldPositionStays) {
        PlaceInParent(worldPosition);
        RotateInParent(worldRotation);
    }
    Moved();
    gameObject().HierarchyActivationMayHaveChanged(wasActive);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// The first child with a matching name is taken at each level, without backtracking: with two
// children named "Arm", "Arm/Hand" searches only the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
