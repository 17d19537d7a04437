#pragma once
// One Bullet collision object with its shape, built from one collider (static, trigger, character) or
// from the solid colliders of a Rigidbody: a compound shape with one child per collider, or, for a
// single collider centred on its object, that collider's own shape (Bullet then takes its direct
// box-box and convex paths). It remembers the pose, scale and sizes it was built from, so the world can
// tell what code changed since.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/BodyKind.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace engine {

class Collider;
class Rigidbody;
class Transform;

class PhysicsBody {
public:
    // A body for one collider; nullptr when the collider yields no shape (an empty mesh).
    static std::unique_ptr<PhysicsBody> ForCollider(Collider& collider, BodyKind kind);
    // A body for `rigidbody` made of `colliders` (solid, on its object); nullptr when none yields a shape.
    static std::unique_ptr<PhysicsBody> ForRigidbody(Rigidbody& rigidbody, std::vector<Collider*> colliders);
    ~PhysicsBody();

    BodyKind kind() const { return kind_; }
    btCollisionObject& object() const { return *object_; }
    btRigidBody* rigid() const;  // nullptr unless kind() is Rigid
    Rigidbody* rigidbody() const { return rigidbody_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // The size summary each collider had when the shape was built, by collider.
    const std::vector<Vec4>& signatures() const { return signatures_; }
    // The collider of a compound child (`childIndex` as Bullet reports it); the only one otherwise.
    Collider* ColliderAt(int childIndex) const;
    Transform& transform() const;

    // Broadphase group and mask for the role (and, for a Rigidbody, whether it is kinematic).
    int group() const;
    int mask() const;

    // True when the transform's scale differs from the one the shape was built with.
    bool ScaleChanged() const;
    // True when a collider's configured size differs from what the shape was built from.
    bool SizeChanged() const;
    // True when the transform no longer has the pose last taken in or written out.
    bool PoseChanged() const;
    // Puts the Bullet object at the transform's pose (for a single collider, offset by its centre). A
    // teleport also resets the pose Bullet derives a kinematic body's velocity from.
    void TakePoseFromTransform(bool teleport = true);
    // Writes the Bullet object's pose to the transform (dynamic bodies).
    void WritePoseToTransform();

    // For a Rigidbody: the settings last applied to Bullet.
    bool appliedKinematic = false;
    float appliedMass = 0.0f;
    bool appliedUseGravity = true;
    Vec3 appliedGravity{0.0f};
    float appliedDrag = -1.0f;
    float appliedAngularDrag = -1.0f;
    // Velocity before the current step, for contact-begin relative velocities.
    Vec3 velocityBeforeStep{0.0f};
    Vec3 lastPosition{0.0f};
    // Where the world keeps it: its place in the list of all bodies, and in the list of bodies synced
    // every step (Rigidbodies and characters), or kNotStepped.
    static constexpr std::size_t kNotStepped = static_cast<std::size_t>(-1);
    std::size_t index = 0;
    std::size_t steppedIndex = kNotStepped;

private:
    PhysicsBody() = default;
    void RememberPose();

    BodyKind kind_ = BodyKind::Static;
    Rigidbody* rigidbody_ = nullptr;
    std::vector<Collider*> colliders_;
    std::vector<Vec4> signatures_;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes_;
    std::unique_ptr<btCollisionShape> shape_;  // the compound of a Rigidbody, else the one shape
    std::unique_ptr<btCollisionObject> object_;
    Vec3 scale_{1.0f};
    Vec3 position_{0.0f};
    Quat rotation_ = IdentityRotation();
};

}  // namespace engine
