#include "engine/navigation/NavMeshSettings.h"

#include "engine/navigation/NavMeshWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

void NavMeshSettings::Awake() {
    scene().System<NavMeshWorld>().navMesh();
}

}  // namespace engine
