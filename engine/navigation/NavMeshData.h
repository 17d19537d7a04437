#pragma once
// A built navmesh as plain bytes: the tile layers that obstacles are cut into, and the tiles built from
// them. This is what the disk cache stores; TiledNavMesh brings it to life.

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct NavMeshData {
    std::uint64_t geometryHash = 0;

    // The grid
    Vec3 origin{0.0f};
    float cellSize = 0.0f;
    float cellHeight = 0.0f;
    int tileSize = 0;  // cells along a tile's side
    int tilesX = 0;
    int tilesZ = 0;

    // The agent it was built for
    float agentRadius = 0.0f;
    float agentHeight = 0.0f;
    float agentMaxClimb = 0.0f;
    float maxEdgeError = 0.0f;

    // One layer per walkable level of a tile, then the navmesh tiles built from them (may be empty: then
    // they are built from the layers).
    std::vector<std::vector<unsigned char>> layers;
    std::vector<std::vector<unsigned char>> tiles;
};

}  // namespace engine
