/*
 * Keeps one box cut in the navmesh in line with the component's transform. Enabling it joins
 * NavMeshWorld, whose AfterUpdate then calls Sync; disabling it leaves again, which releases the
 * cut.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <cmath>

#include "engine/navigation/NavMeshWorld.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    scene().System<NavMeshWorld>().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    scene().System<NavMeshWorld>().RemoveObstacle(*this);
}

void NavMeshObstacle::Sync(TiledNavMesh& mesh) {
    if (!carving) {
        Release(mesh);
        return;
    }
    const Transform& t = transform();
    const Vec3 worldCenter = t.TransformPoint(center);
    const Vec3 halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    const Vec3 forward = t.forward();
    // Only the heading is kept, so pitch and roll do not tilt the box. A forward of (1, 0, 0)
    // gives atan2(1, 0), a quarter turn.
    const float yaw = std::atan2(forward.x, forward.z);
    // An obstacle that stands still causes no tile rebuild. An id of 0 means there is no cut, so a
    // failed add is tried again at the next Sync.
    if (id_ != 0 && worldCenter == cutCenter_ && halfExtents == cutHalfExtents_ && yaw == cutYaw_) return;
    Release(mesh);
    id_ = mesh.AddBoxObstacle(worldCenter, halfExtents, yaw);
    cutCenter_ = worldCenter;
    cutHalfExtents_ = halfExtents;
    cutYaw_ = yaw;
}

void NavMeshObstacle::Release(TiledNavMesh& mesh) {
    mesh.RemoveObstacle(id_);
    id_ = 0;
}

void RegisterNavMeshObstacle(TypeRegistry& registry) {
    registry.Add<NavMeshObstacle>("NavMeshObstacle")
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("carving", &NavMeshObstacle::carving);
}

}  // namespace engine
