/*
 * Carries velocities and forces between game code and the Bullet body. Velocity calls reach the
 * body at once when there is one and fall back on stored values otherwise, while forces and
 * torques only add to sums that wait for the physics step. Awake attaches the component to its
 * scene's PhysicsWorld, and OnDestroy detaches it.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

Rigidbody::~Rigidbody() = default;

void Rigidbody::Awake() {
    scene().System<PhysicsWorld>().Attach(*this);
}

void Rigidbody::OnDestroy() {
    // `world_` is null when the component is in no physics world, and then there is nothing to
    // detach from.
    if (world_) world_->Detach(*this);
}

Vec3 Rigidbody::velocity() const {
    const btRigidBody* rigid = body_ ? body_->rigid() : nullptr;
    return rigid ? FromBullet(rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    // Stored even without a body, so that velocity() can return it until one exists.
    velocity_ = velocity;
    if (btRigidBody* rigid = body_ ? body_->rigid() : nullptr; rigid && !isKinematic) {
        rigid->setLinearVelocity(ToBullet(velocity));
        // Bullet does not integrate a sleeping body, so without the forced wake the new velocity
        // would not move it.
        rigid->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* rigid = body_ ? body_->rigid() : nullptr;
    return rigid ? FromBullet(rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    angularVelocity_ = velocity;
    if (btRigidBody* rigid = body_ ? body_->rigid() : nullptr; rigid && !isKinematic) {
        rigid->setAngularVelocity(ToBullet(velocity));
        rigid->activate(true);
    }
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* rigid = body_ ? body_->rigid() : nullptr;
    // A kinematic body, or none at all, counts as awake.
    return rigid && !isKinematic && !rigid->isActive();
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            // Calls add up: impulses of (1, 0, 0) and (2, 0, 0) wait as (3, 0, 0). Each mode has
            // its own sum because step and mass scale them differently.
            pendingForce_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void RegisterRigidbody(TypeRegistry& registry) {
    registry.Add<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
}

}  // namespace engine
