/*
 * Starts the navmesh build when the settings component wakes, and registers its fields by name.
 */
#include "engine/navigation/NavMeshSettings.h"

#include "engine/navigation/NavMeshWorld.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

void NavMeshSettings::Awake() {
    // Called only for its side effect: the first call builds or loads the navmesh, and the result
    // is not needed here.
    scene().System<NavMeshWorld>().navMesh();
}

void RegisterNavMeshSettings(TypeRegistry& registry) {
    // These fields are inherited, not declared in NavMeshSettings; a new setting needs its own
    // line here to be registered.
    registry.Add<NavMeshSettings>("NavMeshSettings")
        .Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("agentMaxClimb", &NavMeshSettings::agentMaxClimb)
        .Field("agentMaxSlope", &NavMeshSettings::agentMaxSlope)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight)
        .Field("tileSize", &NavMeshSettings::tileSize)
        .Field("maxEdgeError", &NavMeshSettings::maxEdgeError)
        .Field("minIslandArea", &NavMeshSettings::minIslandArea);
}

}  // namespace engine
