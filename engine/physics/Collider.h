#pragma once
// A collision shape on its object. Colliders take their object's world position, rotation and scale
// (lossyScale). Without a Rigidbody on the same object a collider is static: when code moves its object,
// it follows at the next physics step. Switching `enabled` (or the object's activation) adds it to and
// removes it from the physics world; an overlap or contact it had ends without an exit message.

#include <cstddef>
#include <memory>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

class btCollisionShape;

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    bool isTrigger = false;         // a volume that reports enter/stay/exit and blocks nothing
    bool ignoreRaycast = false;     // a solid collider that rays pass through
    bool navigationStatic = false;  // part of the geometry the navigation mesh is built from

    ~Collider() override;

    // World-space bounding box of the shape as it is now (also while disabled).
    Bounds bounds() const;
    // The Rigidbody on this object, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The shape in the collider's own space, its scale already applied. Used by the physics world.
    virtual std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const = 0;
    // Centre offset of the shape in the object's local space (before scale).
    virtual Vec3 shapeCenter() const = 0;
    // A summary of the configured size; the world rebuilds the shape when it changes.
    virtual Vec4 shapeSignature() const = 0;
    // The box the shape fills in the object's local space, before scale.
    virtual Bounds localBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    // Colliders take no frame calls (see Behaviour::FrameCalls): these never run, so none may override them.
    void Start() final {}
    void Update() final {}
    void LateUpdate() final {}

protected:
    Collider() : Behaviour(FrameCalls::None) {}
    // The world this collider is in, or nullptr while it is out (disabled, inactive).
    PhysicsWorld* world() const { return world_; }

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    PhysicsWorld* world_ = nullptr;  // set while the collider is in a world
    PhysicsBody* body_ = nullptr;    // the Bullet object carrying the shape (own, or its Rigidbody's)
    std::size_t watchIndex_ = 0;     // its place in the world's list of colliders watched for changes
};

}  // namespace engine
