/*
 * Forwards the static ray and press queries to the active scene's physics world, and reports no
 * hit when there is none.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool Cast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
    PhysicsWorld* world = PhysicsWorld::current();
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused too, while an infinite distance
    // passes.
    if (!world || !(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    // A direction of (0, 0, 2) becomes (0, 0, 1), so its length does not stretch maxDistance.
    return world->Raycast(origin, direction / length, maxDistance, hit);
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance) {
    return Cast(origin, direction, maxDistance, &hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    return Cast(origin, direction, maxDistance, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return Cast(ray.origin, ray.direction, maxDistance, &hit);
}

bool Physics::PressHit(RaycastHit& hit) {
    const PhysicsWorld* world = PhysicsWorld::current();
    if (!world || !world->pressHit()) return false;
    hit = *world->pressHit();
    return true;
}

}  // namespace engine
