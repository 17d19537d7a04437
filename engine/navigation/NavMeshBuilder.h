#pragma once
// Builds a navmesh from static geometry with Recast: tile by tile, into layers that obstacles can later
// be cut into, leaving out the walkable islands that no agent can reach.

#include <optional>

#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

// The built data; nullopt (with a log line saying why) when the settings are unusable or nothing is
// walkable.
std::optional<NavMeshData> BuildNavMesh(const NavMeshBuildInput& input);

}  // namespace engine
