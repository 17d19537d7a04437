/*
 * Passes the registry on to each navigation component's own register function.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
    RegisterNavMeshSettings(registry);
    RegisterNavMeshAgent(registry);
    RegisterNavMeshObstacle(registry);
}

}  // namespace engine
