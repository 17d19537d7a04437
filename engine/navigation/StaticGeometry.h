#pragma once
// Collects the scene's static solid geometry for the navmesh build: the colliders marked
// navigation-static.

#include "engine/navigation/NavMeshBuildInput.h"

namespace engine {

class Scene;

void GatherStaticGeometry(const Scene& scene, NavMeshBuildInput& input);

}  // namespace engine
