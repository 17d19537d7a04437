/*
 * Builds the Bullet box for a collider and registers its editable fields by name.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderType.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale) const {
    // Bullet takes half extents, so size 1 at scale -2 gives 1; the absolute value keeps mirrored
    // scales positive.
    return std::make_unique<btBoxShape>(ToBullet(glm::abs(size * scale) * 0.5f));
}

void RegisterBoxCollider(TypeRegistry& registry) {
    AddCollider<BoxCollider>(registry, "BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

}  // namespace engine
