#pragma once
// Makes its object's colliders move under physics. A dynamic body (not kinematic) is moved by gravity,
// forces and contacts and writes its pose to the transform after each physics step; a kinematic body
// follows its transform and pushes dynamic bodies. `isKinematic`, `mass`, `useGravity` and the drags may
// be changed at any time; they apply from the next physics step. The solid colliders of the object (not
// of its children) form the body; its trigger colliders follow it.

#include "engine/math/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;
class TypeRegistry;

class Rigidbody : public Component {
public:
    float mass = 1.0f;          // kilograms; values at or below 0 count as a tiny mass
    float drag = 0.0f;          // linear damping: v *= 1 / (1 + drag·step) each step
    float angularDrag = 0.05f;  // the same for the angular velocity
    bool useGravity = true;
    bool isKinematic = false;

    ~Rigidbody() override;

    // World-space velocities (m/s, rad/s). Setting them on a kinematic body has no effect on its motion.
    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

    // Applied at the next physics step. Force: Δv = force·step/mass over that one step; Impulse:
    // Δv = impulse/mass; VelocityChange: Δv = change. Torques alike through the inertia. Ignored while
    // kinematic.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // True while the body rests: Bullet stops simulating it until something wakes it.
    bool IsSleeping() const;
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    void Awake() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    // What AddForce and AddTorque asked for since the last step, by mode.
    Vec3 pendingForce_{0.0f};
    Vec3 pendingImpulse_{0.0f};
    Vec3 pendingVelocityChange_{0.0f};
    Vec3 pendingTorque_{0.0f};
    Vec3 pendingTorqueImpulse_{0.0f};
    Vec3 pendingAngularVelocityChange_{0.0f};
    // Kept while the body is not in a world (inactive object, no solid collider).
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

void RegisterRigidbody(TypeRegistry& registry);

}  // namespace engine
