#pragma once
// An upright capsule that game code moves with Move(displacement): it sweeps through the world, slides
// along what it hits (up to four planes), climbs ledges up to `stepOffset`, keeps to the ground when
// walking down steps and reports what it touched. The transform moves at once, inside Move. It is a
// collider: trigger volumes see it enter, stay and exit, rays hit it, dynamic bodies bump into it.
// Disabling it switches its collision off; Move then moves the transform freely. The capsule stays
// upright and keeps its configured size whatever the object's rotation and scale.

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

class TypeRegistry;

class CharacterController : public Collider {
public:
    Vec3 center{0.0f};  // of the capsule, in the object's local space
    float radius = 0.5f;
    float height = 2.0f;       // full height including both caps
    float stepOffset = 0.3f;   // highest ledge climbed without jumping
    float slopeLimit = 45.0f;  // steepest walkable slope, degrees
    float skinWidth = 0.08f;   // ground within this distance below the capsule counts as touched

    // Moves by `displacement` (world space) with collision; returns the sides that touched something.
    CollisionFlags Move(Vec3 displacement);
    // Whether the last Move ended on something below.
    bool isGrounded() const { return grounded_; }
    // The displacement the last Move actually made, divided by the frame time.
    Vec3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return center; }
    Vec4 shapeSignature() const override { return Vec4(radius, height, 0.0f, 0.0f); }
    Bounds localBounds() const override { return {center, Vec3(2.0f * radius, height, 2.0f * radius)}; }

private:
    bool grounded_ = false;
    Vec3 velocity_{0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
};

void RegisterCharacterController(TypeRegistry& registry);

}  // namespace engine
