#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

namespace engine {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(std::abs(radius) * std::max(s.x, std::max(s.y, s.z)));
}

}  // namespace engine
