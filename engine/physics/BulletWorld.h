#pragma once
// Bullet's collision configuration, broadphase, solver and dynamics world for one scene, and the
// queries we make of them. The bodies themselves belong to the PhysicsWorld.

#include <memory>

#include "engine/math/Math.h"

class btCollisionObject;
class btConvexShape;
class btDiscreteDynamicsWorld;
class btDispatcher;

namespace engine {

class PhysicsBody;
struct RaycastHit;
struct SweepHit;

class BulletWorld {
public:
    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
    ~BulletWorld();

    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);
    // After moving a body between steps: refreshes its broadphase box so queries see it at once.
    void Refresh(PhysicsBody& body);
    void SetGravity(Vec3 gravity);
    void Step(float step);
    btDispatcher& dispatcher() const;
    // Broadphase pairs (boxes that overlap and whose groups may touch), after pending objects go in.
    int pairCount() const;

    // The first hit along a unit direction, skipping colliders with ignoreRaycast, triggers unless
    // `hitTriggers`, and any collider the ray starts inside.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers, RaycastHit* hit) const;
    // The first solid collider that `shape` meets going from `from` to `to`, other than `self` and
    // surfaces it is moving away from.
    bool Sweep(const btConvexShape& shape, const btCollisionObject* self, Vec3 from, Vec3 to,
               SweepHit& hit) const;
    // The first solid collider on the segment, other than `self`; ignoreRaycast does not apply.
    bool SolidRay(const btCollisionObject* self, Vec3 from, Vec3 to, SweepHit& hit) const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    // Bullet keeps its broadphase trees balanced a little at each step; moving objects added between
    // steps (a scene loading) are put in unbalanced, so their tree is rebuilt whenever the count has
    // doubled. Fixed objects go in balanced by themselves (FixedObjects).
    int balancedAt_ = 0;
};

}  // namespace engine
