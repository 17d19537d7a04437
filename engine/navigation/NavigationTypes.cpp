#include "engine/navigation/NavigationTypes.h"

#include <string>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

std::string StatusName(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete:
            return "PathComplete";
        case NavMeshPathStatus::PathPartial:
            return "PathPartial";
        case NavMeshPathStatus::PathInvalid:
            break;
    }
    return "PathInvalid";
}

}  // namespace

void RegisterNavigationTypes(TypeRegistry& registry) {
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

    registry.Add<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .ReadOnly("destination", &NavMeshAgent::destination)
        .ReadOnly("velocity", &NavMeshAgent::velocity)
        .ReadOnly("remainingDistance", &NavMeshAgent::remainingDistance)
        .ReadOnly("pathEndPosition", &NavMeshAgent::pathEndPosition)
        .ReadOnly("hasPath", &NavMeshAgent::hasPath)
        .ReadOnly("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .ReadOnly("pathStatus", [](const NavMeshAgent& agent) { return StatusName(agent.pathStatus()); })
        .Operation("ResetPath", &NavMeshAgent::ResetPath);

    registry.Add<NavMeshObstacle>("NavMeshObstacle")
        .Field("center", &NavMeshObstacle::center)
        .Field("size", &NavMeshObstacle::size)
        .Field("carving", &NavMeshObstacle::carving);
}

}  // namespace engine
