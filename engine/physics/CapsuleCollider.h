#pragma once
// A capsule around `center`: `height` is the full length including both caps, along the local axis
// `direction` (0 x, 1 y, 2 z).

#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

class CapsuleCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return center; }
    Vec4 shapeSignature() const override { return Vec4(radius, height, static_cast<float>(direction), 0.0f); }
    Bounds localBounds() const override;
};

void RegisterCapsuleCollider(TypeRegistry& registry);

}  // namespace engine
