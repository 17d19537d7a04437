/*
 * Splits the navmesh into islands of linked polygons and returns the outlines of those that are
 * not kept. The first pass flood-fills along Detour's links, giving each polygon an island number
 * and summing the area of each island. The second marks the islands to keep, by seeds or else by
 * area, and the third collects the polygons of the rest. All three address a polygon by the same
 * flat index, so the mesh must not change in between.
 */
#include "engine/navigation/NavMeshIslands.h"

#include <cmath>

namespace engine {
namespace {

struct PolyIndex {
    int tile;
    int poly;
};

// Sums a fan of triangles around the first vertex, using x and z only, so a slope counts with its
// footprint. A unit square gives two triangles of doubled area 1, and 2 * 0.5 = 1.
float PolygonArea(const dtMeshTile& tile, const dtPoly& poly) {
    float twiceArea = 0.0f;
    const float* origin = &tile.verts[poly.verts[0] * 3];
    for (int j = 1; j + 1 < poly.vertCount; ++j) {
        const float* b = &tile.verts[poly.verts[j] * 3];
        const float* c = &tile.verts[poly.verts[j + 1] * 3];
        twiceArea +=
            std::abs((b[0] - origin[0]) * (c[2] - origin[2]) - (c[0] - origin[0]) * (b[2] - origin[2]));
    }
    return twiceArea * 0.5f;
}

}  // namespace

std::vector<UnreachablePolygon> FindUnreachablePolygons(const TiledNavMesh& mesh, std::span<const Vec3> seeds,
                                                        float minIslandArea) {
    const dtNavMesh& detour = mesh.detourMesh();
    // Every polygon gets a flat index: offsets[tile] + polygon.
    std::vector<int> offsets(detour.getMaxTiles() + 1, 0);
    for (int t = 0; t < detour.getMaxTiles(); ++t) {
        const dtMeshTile* tile = detour.getTile(t);
        // Tiles with 3, 0 and 5 polygons give the offsets 0, 3, 3, 8; the last entry is the total.
        // Empty tile slots take up no indices.
        offsets[t + 1] = offsets[t] + (tile && tile->header ? tile->header->polyCount : 0);
    }
    std::vector<int> island(offsets.back(), -1);
    std::vector<float> islandArea;
    std::vector<PolyIndex> open;
    for (int t = 0; t < detour.getMaxTiles(); ++t) {
        const dtMeshTile* tile = detour.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            if (island[offsets[t] + p] >= 0) continue;
            const int id = static_cast<int>(islandArea.size());
            islandArea.push_back(0.0f);
            // A polygon is numbered when it is pushed, not when it is popped, so it enters the
            // stack once and its area is counted once.
            island[offsets[t] + p] = id;
            open.push_back({t, p});
            while (!open.empty()) {
                const PolyIndex at = open.back();
                open.pop_back();
                const dtMeshTile& atTile = *detour.getTile(at.tile);
                const dtPoly& poly = atTile.polys[at.poly];
                islandArea[id] += PolygonArea(atTile, poly);
                // The links lead to neighbours in the same tile and across tile borders alike, so
                // an island can span many tiles.
                for (unsigned k = poly.firstLink; k != DT_NULL_LINK; k = atTile.links[k].next) {
                    unsigned salt = 0, tileIndex = 0, polyIndex = 0;
                    detour.decodePolyId(atTile.links[k].ref, salt, tileIndex, polyIndex);
                    int& neighbour = island[offsets[tileIndex] + static_cast<int>(polyIndex)];
                    if (neighbour >= 0) continue;
                    neighbour = id;
                    open.push_back({static_cast<int>(tileIndex), static_cast<int>(polyIndex)});
                }
            }
        }
    }
    std::vector<bool> kept(islandArea.size(), false);
    bool anySeed = false;
    for (Vec3 seed : seeds) {
        const dtPolyRef ref = mesh.AgentPoly(seed);
        // A seed with no polygon within the agent's reach is ignored; if that holds for every
        // seed, area decides below.
        if (!ref) continue;
        unsigned salt = 0, tileIndex = 0, polyIndex = 0;
        detour.decodePolyId(ref, salt, tileIndex, polyIndex);
        // The first pass numbered every polygon, so the island number here is never -1.
        kept[island[offsets[tileIndex] + static_cast<int>(polyIndex)]] = true;
        anySeed = true;
    }
    if (!anySeed) {
        for (std::size_t i = 0; i < islandArea.size(); ++i) kept[i] = islandArea[i] >= minIslandArea;
    }

    std::vector<UnreachablePolygon> unreachable;
    for (int t = 0; t < detour.getMaxTiles(); ++t) {
        const dtMeshTile* tile = detour.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            if (kept[island[offsets[t] + p]]) continue;
            const dtPoly& poly = tile->polys[p];
            UnreachablePolygon& polygon = unreachable.emplace_back();
            polygon.tileX = tile->header->x;
            // Detour calls the second grid coordinate y; it runs along world z.
            polygon.tileZ = tile->header->y;
            polygon.layer = tile->header->layer;
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* v = &tile->verts[poly.verts[j] * 3];
                polygon.outline.emplace_back(v[0], v[1], v[2]);
            }
        }
    }
    return unreachable;
}

}  // namespace engine
