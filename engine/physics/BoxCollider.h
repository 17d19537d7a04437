#pragma once
// A box of `size`, centred at `center` in the object's local space.

#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

class BoxCollider : public Collider {
public:
    Vec3 center{0.0f};
    Vec3 size{1.0f};

    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return center; }
    Vec4 shapeSignature() const override { return Vec4(size, 0.0f); }
    Bounds localBounds() const override { return {center, size}; }
};

void RegisterBoxCollider(TypeRegistry& registry);

}  // namespace engine
