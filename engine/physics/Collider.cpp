/*
 * Computes a collider's world box from its local one, and enters or leaves the scene's
 * PhysicsWorld as the component is switched on and off.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Collider::~Collider() = default;

Bounds Collider::bounds() const {
    const Bounds local = localBounds();
    const Mat4 toWorld = transform().localToWorldMatrix();
    const Vec3 lo = local.min();
    const Vec3 hi = local.max();
    // Starts as a zero-size box at corner 0 (lo), so the loop begins at 1. Each bit picks hi over
    // lo on one axis: corner 5 is hi.x, lo.y, hi.z.
    Bounds world{Vec3(toWorld * Vec4(lo, 1.0f)), Vec3(0.0f)};
    for (int corner = 1; corner < 8; ++corner) {
        const Vec3 point((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.Encapsulate(Vec3(toWorld * Vec4(point, 1.0f)));
    }
    return world;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody>();
}

void Collider::OnEnable() {
    scene().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

}  // namespace engine
