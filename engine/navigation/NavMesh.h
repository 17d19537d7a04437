#pragma once
// Path queries on the navmesh of the active scene, for game code that plans without an agent.

#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMesh {
public:
    // A path from `from` (on the mesh) toward `to`; PathInvalid when the scene has no navmesh or `from`
    // is off it.
    static NavMeshPathStatus CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
    static bool SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit);
};

}  // namespace engine
