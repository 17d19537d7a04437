#pragma once
// A sphere of `radius` around `center` in the object's local space; the largest scale axis scales it.

#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

class SphereCollider : public Collider {
public:
    Vec3 center{0.0f};
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return center; }
    Vec4 shapeSignature() const override { return Vec4(radius, 0.0f, 0.0f, 0.0f); }
    Bounds localBounds() const override { return {center, Vec3(2.0f * radius)}; }
};

void RegisterSphereCollider(TypeRegistry& registry);

}  // namespace engine
