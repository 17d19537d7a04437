/*
 * Turns navmesh data into live Detour objects and answers path and position queries on them.
 * Create runs Init, which sets up the tile cache from the layers, then the navmesh from ready
 * tiles or from those layers, and last the query object. Obstacles are only queued when added or
 * removed; ApplyObstacleChanges then rebuilds the touched tiles, so queries before it still see
 * the old mesh. The output methods walk the mesh's tile slots and skip the empty ones.
 */
#include "engine/navigation/TiledNavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/scene/DebugLog.h"

namespace engine {
namespace {

// Scratch for rebuilding one tile: a 255 x 255 layer with its regions, contours and polygons fits.
constexpr std::size_t kTileScratchBytes = 4u << 20;
// Once the slots are used up, the tile cache refuses further boxes and AddBoxObstacle returns 0.
constexpr int kMaxObstacles = 256;
// A search that runs out of nodes ends with the best path so far, which CalculatePath reports as
// partial.
constexpr int kMaxSearchNodes = 4096;
// Tile and polygon indices share the 22 bits of a polygon reference that the salt leaves.
constexpr int kReferenceBits = 22;
// Targets first look this far around them (metres), then over the whole mesh.
constexpr float kTargetSearchRadius = 5.0f;

// The smallest number of bits that can tell count values apart: 1 gives 0, 5 gives 3, 8 gives 3
// and 9 gives 4.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

// Detour frees what it owns with dtFree, so what it is given must come from dtAlloc.
unsigned char* DetourCopy(const std::vector<unsigned char>& bytes) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (copy) std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

// Detour takes points as three floats in a row, which is how glm stores a vector. The pointer is
// good only as long as the vector lives.
const float* Ptr(const Vec3& v) {
    return &v.x;
}
float* Ptr(Vec3& v) {
    return &v.x;
}

}  // namespace

TiledNavMesh::TiledNavMesh() : allocator_(kTileScratchBytes) {
    // Queries pass over polygons that do not carry this flag.
    filter_.setIncludeFlags(kWalkablePolyFlag);
}

TiledNavMesh::~TiledNavMesh() {
    // The query refers to the navmesh, so it goes first. These functions accept null, so an object
    // whose Init stopped halfway can be destroyed too.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
    dtFreeTileCache(tileCache_);
}

std::unique_ptr<TiledNavMesh> TiledNavMesh::Create(const NavMeshData& data) {
    std::unique_ptr<TiledNavMesh> mesh(new TiledNavMesh());
    // On failure the half-made object is destroyed here, so callers get a complete mesh or
    // nullptr.
    if (!mesh->Init(data)) return nullptr;
    return mesh;
}

bool TiledNavMesh::Init(const NavMeshData& data) {
    // Detour's layer header stores width and height in one byte each, hence the limit of 255
    // cells.
    if (data.tileSize <= 0 || data.tileSize > 255 || data.tilesX <= 0 || data.tilesZ <= 0 ||
        data.cellSize <= 0.0f || data.cellHeight <= 0.0f || data.layers.empty()) {
        DebugLog("navmesh: no walkable tiles to make a navmesh of");
        return false;
    }
    agentRadius_ = data.agentRadius;
    agentHeight_ = data.agentHeight;
    cellSize_ = data.cellSize;
    // Either list may be the longer one, since the tiles may be empty, so both maxima below are
    // sized for the larger.
    const int tileCount = static_cast<int>(std::max(data.layers.size(), data.tiles.size()));
    const int tileBits = BitsFor(tileCount);
    // Keeps at least 8 bits for polygons: with 14 tile bits there is room for 16384 tiles of 256
    // polygons each.
    if (tileBits > kReferenceBits - 8) {
        DebugLog("navmesh: too many tiles (" + std::to_string(tileCount) + "); raise the tile size");
        return false;
    }

    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, Ptr(data.origin));
    cacheParams.cs = data.cellSize;
    cacheParams.ch = data.cellHeight;
    cacheParams.width = data.tileSize;
    cacheParams.height = data.tileSize;
    cacheParams.walkableHeight = data.agentHeight;
    cacheParams.walkableRadius = data.agentRadius;
    cacheParams.walkableClimb = data.agentMaxClimb;
    cacheParams.maxSimplificationError = data.maxEdgeError;
    cacheParams.maxTiles = tileCount;
    cacheParams.maxObstacles = kMaxObstacles;
    tileCache_ = dtAllocTileCache();
    if (!tileCache_ ||
        dtStatusFailed(tileCache_->init(&cacheParams, &allocator_, &compressor_, &meshProcess_))) {
        DebugLog("navmesh: cannot set up the tile layers");
        return false;
    }

    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, Ptr(data.origin));
    // World size of a tile: 48 cells of 0.25 make 12. It has to match the grid the layers were cut
    // on, or tiles land in the wrong place.
    meshParams.tileWidth = static_cast<float>(data.tileSize) * data.cellSize;
    meshParams.tileHeight = meshParams.tileWidth;
    // Rounded up to a power of two: 100 tiles need 7 bits, giving 128 slots and 1 << 15 = 32768
    // polygons per tile.
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (kReferenceBits - tileBits);
    navMesh_ = dtAllocNavMesh();
    if (!navMesh_ || dtStatusFailed(navMesh_->init(&meshParams))) {
        DebugLog("navmesh: cannot set up the tiles");
        return false;
    }

    for (const auto& layer : data.layers) {
        unsigned char* copy = DetourCopy(layer);
        // With the free-data flag the tile cache owns the copy once addTile succeeds. After a
        // failure it is still ours and is freed here; dtFree accepts null.
        if (!copy || dtStatusFailed(tileCache_->addTile(copy, static_cast<int>(layer.size()),
                                                        DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(copy);
            DebugLog("navmesh: a tile layer is damaged");
            return false;
        }
    }
    // Without ready tiles, each grid place is built from its layers. A place without layers adds
    // nothing and does not count as a failure.
    if (data.tiles.empty()) {
        for (int tz = 0; tz < data.tilesZ; ++tz) {
            for (int tx = 0; tx < data.tilesX; ++tx) {
                if (dtStatusFailed(tileCache_->buildNavMeshTilesAt(tx, tz, navMesh_))) {
                    DebugLog("navmesh: cannot build the tile at " + std::to_string(tx) + ", " +
                             std::to_string(tz));
                    return false;
                }
            }
        }
    } else {
        for (const auto& tile : data.tiles) {
            unsigned char* copy = DetourCopy(tile);
            // Ownership passes as for the layers above: to the navmesh on success, back to this
            // code on failure.
            if (!copy || dtStatusFailed(navMesh_->addTile(copy, static_cast<int>(tile.size()),
                                                          DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(copy);
                DebugLog("navmesh: a tile is damaged");
                return false;
            }
        }
    }

    query_ = dtAllocNavMeshQuery();
    // The query keeps a pointer to the navmesh, so later obstacle cuts show up without setting it
    // up again.
    if (!query_ || dtStatusFailed(query_->init(navMesh_, kMaxSearchNodes))) {
        DebugLog("navmesh: cannot set up path queries");
        return false;
    }

    // Starts inside out, so that the first tile sets both corners. FindNearestTarget uses these
    // bounds to size its widest search.
    boundsMin_ = Vec3(std::numeric_limits<float>::max());
    boundsMax_ = Vec3(std::numeric_limits<float>::lowest());
    const dtNavMesh& mesh = *navMesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header) continue;
        boundsMin_ =
            glm::min(boundsMin_, Vec3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]));
        boundsMax_ =
            glm::max(boundsMax_, Vec3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]));
    }
    return true;
}

// ---- queries ---------------------------------------------------------------------------------------

bool TiledNavMesh::FindNearest(Vec3 point, Vec3 extents, dtPolyRef& ref, Vec3& nearest) const {
    // Detour reports success even when nothing is in the box and leaves the reference at 0, so the
    // reference decides, not the status.
    ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(Ptr(point), Ptr(extents), &filter_, &ref, Ptr(nearest))))
        return false;
    // Detour picks among the polygons whose bounds touch the box; the point found may lie outside it.
    const Vec3 offset = glm::abs(nearest - point);
    // With extents of 1, a point found 1.5 away along x is refused. The nearest point stays
    // written even then, so callers must go by the result.
    if (offset.x > extents.x || offset.y > extents.y || offset.z > extents.z) ref = 0;
    return ref != 0;
}

bool TiledNavMesh::FindNearestTarget(Vec3 point, dtPolyRef& ref, Vec3& nearest) const {
    if (FindNearest(point, Vec3(kTargetSearchRadius), ref, nearest)) return true;
    // Per axis, the distance to the farther bound plus 1. For x = -10 and a mesh from 0 to 100
    // that is max(10, 110) + 1 = 111, enough to reach the far side.
    const Vec3 wholeMesh = glm::max(glm::abs(point - boundsMin_), glm::abs(point - boundsMax_)) + 1.0f;
    return FindNearest(point, wholeMesh, ref, nearest);
}

Vec3 TiledNavMesh::AgentExtents() const {
    // At least four cells, so that a thin agent on a coarse grid still finds the mesh: radius 0.3
    // and cell size 0.25 give max(0.6, 1.0) = 1.0.
    const float around = std::max(agentRadius_ * 2.0f, cellSize_ * 4.0f);
    return Vec3(around, agentHeight_, around);
}

bool TiledNavMesh::SnapAgent(Vec3 point, Vec3& onMesh) const {
    dtPolyRef ref = 0;
    return FindNearest(point, AgentExtents(), ref, onMesh);
}

dtPolyRef TiledNavMesh::AgentPoly(Vec3 point) const {
    dtPolyRef ref = 0;
    Vec3 onMesh;
    // The result can be dropped because FindNearest leaves the reference at 0 when it fails.
    FindNearest(point, AgentExtents(), ref, onMesh);
    return ref;
}

bool TiledNavMesh::SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) const {
    hit = NavMeshHit{};
    dtPolyRef ref = 0;
    Vec3 nearest;
    if (maxDistance <= 0.0f || !FindNearest(point, Vec3(maxDistance), ref, nearest)) return false;
    const float distance = glm::distance(point, nearest);
    // The search covers a box, the limit is a distance: with maxDistance 2, a point off by 1.5 in
    // both x and z lies in the box but about 2.12 away.
    if (distance > maxDistance) return false;
    hit = NavMeshHit{nearest, distance, true};
    return true;
}

// Finds the polygons from start to end, then pulls the corner points through them. Both steps
// write into buffers of this object, although the method is const, so two threads must not query
// the same mesh at once.
NavMeshPathStatus TiledNavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const {
    // Cleared and set to invalid first, so that each early return leaves a consistent result.
    path.corners.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    // The start has to lie within the agent's reach, or the path is invalid. The target may be
    // anywhere: its search widens to the whole mesh.
    if (!FindNearest(from, AgentExtents(), startRef, start)) return path.status;
    if (!FindNearestTarget(to, endRef, end)) return path.status;

    int polyCount = 0;
    const dtStatus found = query_->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter_,
                                            pathPolys_.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(found) || polyCount == 0) return path.status;
    bool partial = (found & DT_PARTIAL_RESULT) != 0;
    // Also true when the path has more polygons than the buffer holds, since the list then ends
    // before the target's polygon.
    if (pathPolys_[polyCount - 1] != endRef) {
        // The search stopped short: aim for the point of the last polygon it reached nearest the target.
        partial = true;
        query_->closestPointOnPoly(pathPolys_[polyCount - 1], Ptr(end), Ptr(end), nullptr);
    }
    // The status of the next call is not tested; if it yields no corners, the empty list below
    // leaves the path invalid.
    int cornerCount = 0;
    query_->findStraightPath(Ptr(start), Ptr(end), pathPolys_.data(), polyCount, corners_.data(), nullptr,
                             nullptr, &cornerCount, kMaxCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners_[i * 3], corners_[i * 3 + 1], corners_[i * 3 + 2]);
    if (path.corners.empty()) return path.status;

    // A target off the mesh counts as reached when an agent standing at the path's end would touch it.
    const Vec3 last = path.corners.back();
    const float across = glm::length(Vec2(last.x - to.x, last.z - to.z));
    // Compares with the point asked for, not the snapped one. With radius 0.5 and cell size 0.25,
    // an end 0.7 away across the ground still counts as complete and one 0.8 away is partial.
    partial = partial || across > agentRadius_ + cellSize_ || std::abs(last.y - to.y) > agentHeight_;
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path.status;
}

// ---- obstacles -------------------------------------------------------------------------------------

TiledNavMesh::ObstacleId TiledNavMesh::AddBoxObstacle(Vec3 center, Vec3 halfExtents, float yawRadians) {
    dtObstacleRef ref = 0;
    // Only queues the box; the mesh changes in ApplyObstacleChanges. 0 stands for no obstacle,
    // which RemoveObstacle ignores.
    if (dtStatusFailed(tileCache_->addBoxObstacle(Ptr(center), Ptr(halfExtents), yawRadians, &ref))) return 0;
    obstaclesChanged_ = true;
    return ref;
}

void TiledNavMesh::RemoveObstacle(ObstacleId id) {
    if (id == 0) return;
    // The flag is raised only if the removal was accepted, so an unknown id does not cause a
    // needless rebuild.
    if (dtStatusSucceed(tileCache_->removeObstacle(id))) obstaclesChanged_ = true;
}

// Returns true when the mesh may have changed, which tells NavMeshWorld to have its agents replan.
bool TiledNavMesh::ApplyObstacleChanges() {
    if (!obstaclesChanged_) return false;
    bool upToDate = false;
    while (!upToDate) {
        // Each call rebuilds at most one tile, so the loop runs until the cache reports that
        // nothing is pending. All the cuts are thus in place before any agent moves.
        if (dtStatusFailed(tileCache_->update(0.0f, navMesh_, &upToDate))) {
            DebugLog("navmesh: an obstacle could not be cut into the mesh");
            break;
        }
    }
    // Reached after a failure too: tiles rebuilt earlier in the loop have changed already, so the
    // answer is still true.
    obstaclesChanged_ = false;
    return true;
}

// ---- output ----------------------------------------------------------------------------------------

void TiledNavMesh::DebugLines(std::vector<Vec3>& lines) const {
    lines.clear();
    const dtNavMesh& mesh = *navMesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are links between two points and have no surface to draw.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                // Detour stores the neighbour's index plus 1, and 0 for an open edge. Polygon 4
                // with the value 3 borders polygon 2, which has drawn the edge already. Edges on
                // tile borders carry DT_EXT_LINK and are not filtered.
                const unsigned short neighbour = poly.neis[j];
                // An edge shared inside the tile is drawn once, by the polygon with the lower index.
                if (neighbour != 0 && !(neighbour & DT_EXT_LINK) && neighbour - 1 < p) continue;
                const float* a = &tile->verts[poly.verts[j] * 3];
                // The modulo joins the last vertex to the first and closes the outline.
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                lines.emplace_back(a[0], a[1], a[2]);
                lines.emplace_back(b[0], b[1], b[2]);
            }
        }
    }
}

bool TiledNavMesh::ExportObj(const std::filesystem::path& file) const {
    std::ofstream out(file);
    out << "# navmesh: one face per walkable polygon\n";
    // OBJ counts vertices from 1 and through the whole file: after a first tile with 10 vertices,
    // the second tile's begin at 11.
    int firstVertex = 1;
    const dtNavMesh& mesh = *navMesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        // Writes all of the tile's vertices, used by a face or not, so that a face index is simply
        // firstVertex plus the index within the tile.
        for (int v = 0; v < tile->header->vertCount; ++v) {
            const float* p = &tile->verts[v * 3];
            out << "v " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            out << 'f';
            for (int j = 0; j < poly.vertCount; ++j) out << ' ' << firstVertex + poly.verts[j];
            out << '\n';
        }
        firstVertex += tile->header->vertCount;
    }
    // A failed open or write stays recorded in the stream, and closing flushes the rest, so one
    // test after it covers the whole export.
    out.close();
    if (!out) {
        DebugLog("navmesh: cannot write " + file.string());
        return false;
    }
    return true;
}

// Returns copies of the corners, which stay valid when obstacles later rebuild the tiles.
std::vector<std::vector<Vec3>> TiledNavMesh::Polygons() const {
    std::vector<std::vector<Vec3>> polygons;
    const dtNavMesh& mesh = *navMesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            std::vector<Vec3>& corners = polygons.emplace_back();
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* v = &tile->verts[poly.verts[j] * 3];
                corners.emplace_back(v[0], v[1], v[2]);
            }
        }
    }
    return polygons;
}

std::vector<std::vector<unsigned char>> TiledNavMesh::CopyTiles() const {
    std::vector<std::vector<unsigned char>> tiles;
    const dtNavMesh& mesh = *navMesh_;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        // These are the raw bytes that Init hands back to addTile, so the result suits
        // NavMeshData::tiles. Cuts already applied to the mesh are part of them.
        tiles.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    return tiles;
}

}  // namespace engine
