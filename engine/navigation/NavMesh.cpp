/*
 * Forwards path queries to the navmesh held by the active scene's NavMeshWorld, looked up afresh
 * on every call, and answers with a failure when there is no scene or no mesh.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshWorld.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

TiledNavMesh* ActiveMesh() {
    Scene* scene = SceneManager::activeScene();
    return scene ? scene->System<NavMeshWorld>().navMesh() : nullptr;
}

}  // namespace

NavMeshPathStatus NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    if (TiledNavMesh* mesh = ActiveMesh()) return mesh->CalculatePath(from, to, path);
    // A reused path must not keep corners from an earlier query.
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    return path.status;
}

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) {
    hit = NavMeshHit{};
    TiledNavMesh* mesh = ActiveMesh();
    return mesh && mesh->SamplePosition(point, maxDistance, hit);
}

}  // namespace engine
