#include "engine/navigation/StaticGeometry.h"

#include "engine/scene/Scene.h"

namespace engine {

void GatherStaticGeometry(const Scene&, NavMeshBuildInput&) {}

}  // namespace engine
