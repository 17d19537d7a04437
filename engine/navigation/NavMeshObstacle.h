#pragma once
// A box that keeps paths out of where it stands (a closed door or gate) while it is enabled, its object
// active and `carving` on. It follows its transform; disabling or destroying it restores the mesh.
// Without crowd avoidance, an obstacle that does not carve has no effect.

#include "engine/math/Math.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class NavMeshWorld;
class TypeRegistry;

class NavMeshObstacle final : public Behaviour {
public:
    Vec3 center{0.0f};  // local space
    Vec3 size{1.0f};    // local space, scaled by the transform
    bool carving = true;

    void OnEnable() override;
    void OnDisable() override;

    // Engine-facing: brings the cut in line with the transform and the flags.
    void Sync(TiledNavMesh& mesh);
    void Release(TiledNavMesh& mesh);

private:
    TiledNavMesh::ObstacleId id_ = 0;
    Vec3 cutCenter_{0.0f};
    Vec3 cutHalfExtents_{0.0f};
    float cutYaw_ = 0.0f;
};

void RegisterNavMeshObstacle(TypeRegistry& registry);

}  // namespace engine
