/*
 * Builds Bullet's sphere from the radius and scale; the centre is not part of the shape and is
 * reported separately by shapeCenter.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderType.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale) const {
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const Vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(std::abs(radius) * std::max(s.x, std::max(s.y, s.z)));
}

void RegisterSphereCollider(TypeRegistry& registry) {
    AddCollider<SphereCollider>(registry, "SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

}  // namespace engine
