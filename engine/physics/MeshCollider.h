#pragma once
// Static triangles in the object's local space: `indices` holds three vertex indices per triangle.
// A mesh collider never moves with a Rigidbody and is never a trigger; it is rebuilt when re-enabled.

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class TypeRegistry;

class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> indices;

    std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
    Vec3 shapeCenter() const override { return Vec3(0.0f); }
    Vec4 shapeSignature() const override {
        return Vec4(static_cast<float>(vertices.size()), static_cast<float>(indices.size()), 0.0f, 0.0f);
    }
    Bounds localBounds() const override;
};

void RegisterMeshCollider(TypeRegistry& registry);

}  // namespace engine
