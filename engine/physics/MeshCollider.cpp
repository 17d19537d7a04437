/*
 * Builds Bullet collision shapes from a mesh's vertex and index lists. CreateShape checks the
 * indices, then hands the scaled triangles to a shape that owns its copy of them, so later edits
 * to the lists leave a built shape as it was.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderType.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Bullet's triangle-mesh shape only points at its triangles: this one keeps them, filled before the
// shape builds its tree from them.
struct TriangleStorage {
    TriangleStorage(const std::vector<Vec3>& vertices, const std::vector<int>& indices, Vec3 scale) {
        // Testing i + 2 against the size keeps an empty list out of the loop; size() - 2 would
        // wrap round.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            triangles.addTriangle(ToBullet(vertices[indices[i]] * scale),
                                  ToBullet(vertices[indices[i + 1]] * scale),
                                  ToBullet(vertices[indices[i + 2]] * scale));
        }
    }
    btTriangleMesh triangles;
};

// The storage is the first base, so the triangles exist before Bullet's constructor builds its
// tree from them and outlive it on destruction.
class OwnedTriangleMeshShape : private TriangleStorage, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMeshShape(const std::vector<Vec3>& vertices, const std::vector<int>& indices, Vec3 scale)
        : TriangleStorage(vertices, indices, scale), btBvhTriangleMeshShape(&triangles, true) {}
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale) const {
    const int count = static_cast<int>(vertices.size());
    const bool indicesValid =
        indices.size() % 3 == 0 &&
        std::all_of(indices.begin(), indices.end(), [&](int i) { return i >= 0 && i < count; });
    // With 4 vertices the valid indices are 0 to 3; a 4, a -1 or a list of 5 indices yields no
    // shape.
    if (indices.empty() || !indicesValid) {
        DebugLog("MeshCollider on \"" + gameObject().name +
                 "\": indices must be whole triangles of existing vertices; the collider is left out");
        return nullptr;
    }
    return std::make_unique<OwnedTriangleMeshShape>(vertices, indices, scale);
}

Bounds MeshCollider::localBounds() const {
    if (vertices.empty()) return {};
    // Starting at a real vertex keeps the origin out of the box when the mesh lies away from it.
    Bounds local{vertices.front(), Vec3(0.0f)};
    for (Vec3 vertex : vertices) local.Encapsulate(vertex);
    return local;
}

void RegisterMeshCollider(TypeRegistry& registry) {
    AddCollider<MeshCollider>(registry, "MeshCollider")
        .Field("vertices", &MeshCollider::vertices)
        .Field("indices", &MeshCollider::indices);
}

}  // namespace engine
