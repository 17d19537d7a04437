#pragma once
// Finds the walkable islands that agents cannot reach: polygons not joined, through any chain of
// neighbours, to a polygon under one of the seed points. With no seed on the mesh, the islands smaller
// than `minIslandArea` (square metres) instead.

#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/TiledNavMesh.h"

namespace engine {

struct UnreachablePolygon {
    int tileX = 0;
    int tileZ = 0;
    int layer = 0;
    std::vector<Vec3> outline;  // world space, in order around the polygon
};

std::vector<UnreachablePolygon> FindUnreachablePolygons(const TiledNavMesh& mesh, std::span<const Vec3> seeds,
                                                        float minIslandArea);

}  // namespace engine
