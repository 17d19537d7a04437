/*
 * Turns triangles into packed tile-cache layers and the navmesh tiles made from them. BuildNavMesh
 * checks the settings, derives Recast's configuration and has TileRasterizer voxelise one tile
 * after another into LayerGrids. Pack stores those in NavMeshData, from which a first TiledNavMesh
 * is created to find the polygons agents can't reach. If there are some, ClearCells blanks the
 * cells under them and packing and creation run again, which is why the unpacked grids are kept
 * until the end.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/navigation/NavMeshIslands.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/scene/DebugLog.h"

namespace engine {
namespace {

// One walkable level of one tile, before it is packed.
struct LayerGrid {
    // The arrays below hold width * height entries each, with the cell at (x, z) stored at x + z *
    // width.
    dtTileCacheLayerHeader header{};
    std::vector<unsigned char> heights;
    std::vector<unsigned char> areas;
    std::vector<unsigned char> connections;
};

// Recast objects must go back through their own free functions; owning them this way also releases
// them on the early returns in Rasterize.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Positive cell sizes keep the later divisions valid, and 255 is the largest tile side that fits
// the layer header's unsigned char fields. A NaN setting is refused as well, since comparisons
// with it are false.
bool SettingsUsable(const NavMeshBuildSettings& s) {
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
           s.agentMaxClimb >= 0.0f && s.agentMaxSlope >= 0.0f && s.agentMaxSlope < 90.0f && s.tileSize >= 8 &&
           s.tileSize <= 255 && s.maxEdgeError >= 0.0f && s.minIslandArea >= 0.0f;
}

// Rasterises the triangles that reach into one tile (with its border) and splits its walkable cells into
// layers. False when Recast fails.
class TileRasterizer {
public:
    // Computes each triangle's horizontal bounds once, so that every tile can reject distant
    // triangles with a few comparisons. Input and config are held by reference and must outlive
    // the rasterizer.
    TileRasterizer(const NavMeshBuildInput& input, const rcConfig& config) : input_(input), config_(config) {
        const int count = input.triangleCount();
        triangleMin_.resize(count);
        triangleMax_.resize(count);
        for (int i = 0; i < count; ++i) {
            Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (int k = 0; k < 3; ++k) {
                const float* v = &input.vertices[input.triangles[i * 3 + k] * 3];
                lo = glm::min(lo, Vec2(v[0], v[2]));
                hi = glm::max(hi, Vec2(v[0], v[2]));
            }
            triangleMin_[i] = lo;
            triangleMax_[i] = hi;
        }
    }

    // Appends this tile's layers to those already in the list. The bounds include the border: with
    // 64 cells of 0.25 m and a border of 5 cells, tile 1 spans 14.75 m to 33.25 m from the origin,
    // overlapping its neighbours.
    bool Rasterize(int tx, int tz, std::vector<LayerGrid>& layers) {
        rcConfig tile = config_;
        const float tileWorld = static_cast<float>(config_.tileSize) * config_.cs;
        const float border = static_cast<float>(config_.borderSize) * config_.cs;
        tile.bmin[0] = config_.bmin[0] + static_cast<float>(tx) * tileWorld - border;
        tile.bmin[2] = config_.bmin[2] + static_cast<float>(tz) * tileWorld - border;
        tile.bmax[0] = config_.bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
        tile.bmax[2] = config_.bmin[2] + static_cast<float>(tz + 1) * tileWorld + border;

        selected_.clear();
        for (int i = 0; i < static_cast<int>(triangleMin_.size()); ++i) {
            // The y of these 2D bounds holds world z. Triangles that only touch the tile's edge
            // are kept.
            if (triangleMax_[i].x < tile.bmin[0] || triangleMin_[i].x > tile.bmax[0] ||
                triangleMax_[i].y < tile.bmin[2] || triangleMin_[i].y > tile.bmax[2]) {
                continue;
            }
            selected_.insert(selected_.end(), input_.triangles.begin() + i * 3,
                             input_.triangles.begin() + i * 3 + 3);
        }
        // An empty tile is no failure; it just adds no layers.
        if (selected_.empty()) return true;
        const int selectedCount = static_cast<int>(selected_.size() / 3);
        // Marking only raises triangles gentle enough to walk on, so the rest must start as null.
        // Steep ones are still rasterised, as obstacles.
        areas_.assign(selectedCount, RC_NULL_AREA);

        RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&context_, *solid, tile.width, tile.height, tile.bmin, tile.bmax,
                                           tile.cs, tile.ch)) {
            return false;
        }
        rcMarkWalkableTriangles(&context_, tile.walkableSlopeAngle, input_.vertices.data(),
                                input_.vertexCount(), selected_.data(), selectedCount, areas_.data());
        if (!rcRasterizeTriangles(&context_, input_.vertices.data(), input_.vertexCount(), selected_.data(),
                                  areas_.data(), selectedCount, *solid, tile.walkableClimb)) {
            return false;
        }
        // The order matters: the first filter can make low obstacles such as kerbs walkable, and
        // the next two then remove ledges and spans without headroom, including ones it has just
        // added.
        rcFilterLowHangingWalkableObstacles(&context_, tile.walkableClimb, *solid);
        rcFilterLedgeSpans(&context_, tile.walkableHeight, tile.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&context_, tile.walkableHeight, *solid);

        RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
        // Erosion pulls the walkable area back by the agent's radius, so that a path planned for a
        // point keeps the whole body clear of walls.
        if (!compact ||
            !rcBuildCompactHeightfield(&context_, tile.walkableHeight, tile.walkableClimb, *solid,
                                       *compact) ||
            !rcErodeWalkableArea(&context_, tile.walkableRadius, *compact)) {
            return false;
        }
        // The compact field replaces the solid one, so its memory is released before the layers
        // are built.
        solid.reset();
        RecastPtr<rcHeightfieldLayerSet> layerSet(rcAllocHeightfieldLayerSet());
        if (!layerSet ||
            !rcBuildHeightfieldLayers(&context_, *compact, tile.borderSize, tile.walkableHeight, *layerSet)) {
            return false;
        }
        for (int i = 0; i < layerSet->nlayers; ++i) {
            const rcHeightfieldLayer& source = layerSet->layers[i];
            LayerGrid& layer = layers.emplace_back();
            dtTileCacheLayerHeader& h = layer.header;
            h.magic = DT_TILECACHE_MAGIC;
            h.version = DT_TILECACHE_VERSION;
            h.tx = tx;
            // Detour's tile y is the world's z direction here.
            h.ty = tz;
            // ClearCells later finds the grid of a polygon by this index together with the tile
            // coordinates.
            h.tlayer = i;
            dtVcopy(h.bmin, source.bmin);
            dtVcopy(h.bmax, source.bmax);
            // The layer excludes the border, so its sides equal tileSize and fit in a byte.
            h.width = static_cast<unsigned char>(source.width);
            h.height = static_cast<unsigned char>(source.height);
            h.minx = static_cast<unsigned char>(source.minx);
            h.maxx = static_cast<unsigned char>(source.maxx);
            h.miny = static_cast<unsigned char>(source.miny);
            h.maxy = static_cast<unsigned char>(source.maxy);
            h.hmin = static_cast<unsigned short>(source.hmin);
            h.hmax = static_cast<unsigned short>(source.hmax);
            // Copied because layerSet frees its arrays when this function returns.
            const std::size_t cells = static_cast<std::size_t>(source.width) * source.height;
            layer.heights.assign(source.heights, source.heights + cells);
            layer.areas.assign(source.areas, source.areas + cells);
            layer.connections.assign(source.cons, source.cons + cells);
        }
        return true;
    }

private:
    const NavMeshBuildInput& input_;
    const rcConfig& config_;
    // False turns off Recast's logging and timers.
    rcContext context_{false};
    std::vector<Vec2> triangleMin_, triangleMax_;  // (x, z) bounds of each triangle
    // Scratch for the current tile, kept as a member so its capacity is reused.
    std::vector<int> selected_;
    std::vector<unsigned char> areas_;
};

// Replaces whatever layers data held, so it can run again after ClearCells. A failure leaves only
// part of them, and BuildNavMesh then discards the data.
bool Pack(std::vector<LayerGrid>& grids, NavMeshData& data) {
    CopyTileCompressor compressor;
    data.layers.clear();
    for (LayerGrid& grid : grids) {
        unsigned char* packed = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &grid.header, grid.heights.data(),
                                                 grid.areas.data(), grid.connections.data(), &packed,
                                                 &size))) {
            return false;
        }
        data.layers.emplace_back(packed, packed + size);
        // The buffer comes from Detour's allocator, so it is copied into the vector and returned
        // with dtFree.
        dtFree(packed);
    }
    return true;
}

// Clears the cells of each layer that lie under an unreachable polygon (within a cell and a half of it
// across, and within a climb of it up or down), so that rebuilt tiles leave the island out.
void ClearCells(const std::vector<UnreachablePolygon>& polygons, const NavMeshData& data,
                std::vector<LayerGrid>& grids) {
    // With cells of 0.25 m by 0.2 m and a climb of 0.4 m, reach is 0.375 m and climb 0.8 m. The
    // two extra cell heights give slack between sampled cell heights and the polygon's corners.
    const float reach = 1.5f * data.cellSize;
    const float climb = data.agentMaxClimb + 2.0f * data.cellHeight;
    for (const UnreachablePolygon& polygon : polygons) {
        auto grid = std::find_if(grids.begin(), grids.end(), [&](const LayerGrid& g) {
            return g.header.tx == polygon.tileX && g.header.ty == polygon.tileZ &&
                   g.header.tlayer == polygon.layer;
        });
        if (grid == grids.end()) continue;
        // Sized for Detour's largest polygon, so an outline may have at most DT_VERTS_PER_POLYGON
        // corners.
        float outline[DT_VERTS_PER_POLYGON * 3];
        float edgeDistances[DT_VERTS_PER_POLYGON], edgeParams[DT_VERTS_PER_POLYGON];
        const int n = static_cast<int>(polygon.outline.size());
        Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
        for (int i = 0; i < n; ++i) {
            dtVcopy(&outline[i * 3], &polygon.outline[i].x);
            lo = glm::min(lo, polygon.outline[i]);
            hi = glm::max(hi, polygon.outline[i]);
        }
        const dtTileCacheLayerHeader& h = grid->header;
        for (int z = 0; z < h.height; ++z) {
            for (int x = 0; x < h.width; ++x) {
                const int cell = x + z * h.width;
                if (grid->areas[cell] == DT_TILECACHE_NULL_AREA) continue;
                // The cell's centre horizontally, at its stored height above the layer's floor.
                // Column 3 of 0.25 m cells lies 0.875 m from bmin[0].
                const float cellPoint[3] = {
                    h.bmin[0] + (static_cast<float>(x) + 0.5f) * data.cellSize,
                    h.bmin[1] + static_cast<float>(grid->heights[cell]) * data.cellHeight,
                    h.bmin[2] + (static_cast<float>(z) + 0.5f) * data.cellSize};
                // A cheap box test spares most distant cells the edge distances below. It is also
                // the only height check, as those distances are horizontal.
                if (cellPoint[0] < lo.x - reach || cellPoint[0] > hi.x + reach ||
                    cellPoint[2] < lo.z - reach || cellPoint[2] > hi.z + reach ||
                    cellPoint[1] < lo.y - climb || cellPoint[1] > hi.y + climb) {
                    continue;
                }
                const bool inside =
                    dtDistancePtPolyEdgesSqr(cellPoint, outline, n, edgeDistances, edgeParams);
                // The edge distances are squared, hence reach * reach. Cells just outside the
                // outline go too, so no walkable rim is left around the island.
                if (inside || *std::min_element(edgeDistances, edgeDistances + n) <= reach * reach) {
                    grid->areas[cell] = DT_TILECACHE_NULL_AREA;
                }
            }
        }
    }
}

}  // namespace

std::optional<NavMeshData> BuildNavMesh(const NavMeshBuildInput& input) {
    const NavMeshBuildSettings& s = input.settings;
    if (!SettingsUsable(s)) {
        DebugLog("navmesh: the navmesh settings are out of range; no navmesh built");
        return std::nullopt;
    }
    if (input.triangleCount() == 0) {
        DebugLog("navmesh: the scene has no static geometry to walk on; no navmesh built");
        return std::nullopt;
    }

    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid never grants more than the
    // settings allow. With cells of 0.25 m by 0.2 m, a height of 1.9 m becomes 10 cells, a climb
    // of 0.5 m 2 cells and a radius of 0.6 m 3 cells.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxSimplificationError = s.maxEdgeError;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.tileSize = s.tileSize;
    // Erosion also eats inward from the edge of the sampled grid; the border absorbs that, with
    // three cells to spare. A radius of 2 cells gives a border of 5 and a grid of 64 + 10 = 74
    // cells.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.width;
    rcCalcBounds(input.vertices.data(), input.vertexCount(), config.bmin, config.bmax);
    // Leaves an agent's height above the highest vertex; Rasterize copies this vertical range into
    // each tile.
    config.bmax[1] += s.agentHeight;
    int gridWidth = 0, gridDepth = 0;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &gridWidth, &gridDepth);

    NavMeshData data;
    data.geometryHash = input.Hash();
    data.origin = Vec3(config.bmin[0], config.bmin[1], config.bmin[2]);
    data.cellSize = s.cellSize;
    data.cellHeight = s.cellHeight;
    data.tileSize = s.tileSize;
    // Rounds up so that a partly filled last tile counts: 130 cells in tiles of 64 give (130 + 63)
    // / 64 = 3.
    data.tilesX = (gridWidth + s.tileSize - 1) / s.tileSize;
    data.tilesZ = (gridDepth + s.tileSize - 1) / s.tileSize;
    data.agentRadius = s.agentRadius;
    data.agentHeight = s.agentHeight;
    data.agentMaxClimb = s.agentMaxClimb;
    data.maxEdgeError = s.maxEdgeError;

    std::vector<LayerGrid> grids;
    TileRasterizer rasterizer(input, config);
    for (int tz = 0; tz < data.tilesZ; ++tz) {
        for (int tx = 0; tx < data.tilesX; ++tx) {
            if (!rasterizer.Rasterize(tx, tz, grids)) {
                DebugLog("navmesh: Recast failed on tile " + std::to_string(tx) + ", " + std::to_string(tz));
                return std::nullopt;
            }
        }
    }
    if (grids.empty() || !Pack(grids, data)) {
        DebugLog("navmesh: nothing in the scene is walkable for the agent; no navmesh built");
        return std::nullopt;
    }

    // This first mesh supplies the polygons and their links for the reachability search; it is
    // final only if nothing is unreachable.
    std::unique_ptr<TiledNavMesh> mesh = TiledNavMesh::Create(data);
    if (!mesh) return std::nullopt;
    const std::vector<UnreachablePolygon> unreachable =
        FindUnreachablePolygons(*mesh, input.seeds, s.minIslandArea);
    if (!unreachable.empty()) {
        ClearCells(unreachable, data, grids);
        // ClearCells changes only the grids, so both the packed layers and the mesh made from them
        // have to be renewed.
        if (!Pack(grids, data) || !(mesh = TiledNavMesh::Create(data))) return std::nullopt;
    }
    // Taken from the last mesh created, so the stored tiles match the stored layers.
    data.tiles = mesh->CopyTiles();
    return data;
}

}  // namespace engine
