#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale) const {
    return std::make_unique<btBoxShape>(ToBullet(glm::abs(size * scale) * 0.5f));
}

}  // namespace engine
