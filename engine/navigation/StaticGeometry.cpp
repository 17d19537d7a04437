#include "engine/navigation/StaticGeometry.h"

namespace engine {

// Built without the physics module: there are no colliders to gather.
void GatherStaticGeometry(const Scene&, NavMeshBuildInput&) {}

}  // namespace engine
