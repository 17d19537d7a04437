/*
 * Turns radius, height and axis into a scaled Bullet shape and unscaled local bounds, both reading
 * the axis through one clamp so they agree.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ColliderType.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

int Axis(int direction) {
    // The result indexes vector components, so -1 becomes x and 7 becomes z.
    return std::clamp(direction, 0, 2);
}

}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 scale) const {
    const Vec3 s = glm::abs(scale);
    const int axis = Axis(direction);
    // The cross-section stays round, so the larger scale across the axis sets the radius: radius
    // 0.5, height 2 along y and scale (1, 2, 3) give r 1.5 and a cylinder of 1.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    // The cylinder between the caps; a height below two radii is a sphere.
    const float cylinder = std::max(0.0f, std::abs(height) * s[axis] - 2.0f * r);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

Bounds CapsuleCollider::localBounds() const {
    Vec3 size(2.0f * radius);
    size[Axis(direction)] = std::max(height, 2.0f * radius);
    return {center, size};
}

void RegisterCapsuleCollider(TypeRegistry& registry) {
    AddCollider<CapsuleCollider>(registry, "CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
