#pragma once
// A live navmesh: the Detour tiles, the tile layers that obstacles are cut into, and the queries.
// Queries use buffers owned here and allocate nothing; one thread at a time.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/navigation/CopyTileCompressor.h"
#include "engine/navigation/LinearTileAllocator.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/WalkablePolyProcess.h"

namespace engine {

class TiledNavMesh {
public:
    using ObstacleId = dtObstacleRef;  // 0 = none

    // Brings built data to life; nullptr (with a log line naming the reason) when the data is not a
    // usable navmesh.
    static std::unique_ptr<TiledNavMesh> Create(const NavMeshData& data);
    TiledNavMesh(const TiledNavMesh&) = delete;
    TiledNavMesh& operator=(const TiledNavMesh&) = delete;
    ~TiledNavMesh();

    // Paths. From a start on the mesh (within an agent's radius and height) toward any target: the
    // target resolves to the nearest point of the mesh, and the path ends at the nearest point that can
    // be reached from the start.
    NavMeshPathStatus CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) const;
    // The nearest point of the mesh within `maxDistance` of `point`.
    bool SamplePosition(Vec3 point, float maxDistance, NavMeshHit& hit) const;
    // The nearest point of the mesh to `point` within an agent's reach of it (radius around, height
    // above and below): where an agent standing at `point` is placed.
    bool SnapAgent(Vec3 point, Vec3& onMesh) const;
    // The polygon an agent standing at `point` is on; 0 when none.
    dtPolyRef AgentPoly(Vec3 point) const;

    // Obstacles: oriented boxes that cut the mesh once ApplyObstacleChanges() has run. 0 when the
    // request queue is full (try again after the next ApplyObstacleChanges()).
    ObstacleId AddBoxObstacle(Vec3 center, Vec3 halfExtents, float yawRadians);
    void RemoveObstacle(ObstacleId id);
    // Rebuilds the tiles that obstacle changes touched; true when any tile changed.
    bool ApplyObstacleChanges();

    // Every polygon edge once, as pairs of world-space points (from, to, from, to, ...).
    void DebugLines(std::vector<Vec3>& lines) const;
    // The polygons as a Wavefront OBJ file; false (and a log line) when the file cannot be written.
    bool ExportObj(const std::filesystem::path& file) const;
    // Every walkable polygon's corners in world space (off-mesh links left out), for pictures of the mesh.
    std::vector<std::vector<Vec3>> Polygons() const;

    // The built tiles as bytes, for the disk cache.
    std::vector<std::vector<unsigned char>> CopyTiles() const;
    const dtNavMesh& detourMesh() const { return *navMesh_; }
    const dtQueryFilter& filter() const { return filter_; }
    float agentRadius() const { return agentRadius_; }
    float agentHeight() const { return agentHeight_; }

private:
    static constexpr int kMaxPathPolys = 2048;
    static constexpr int kMaxCorners = 256;

    TiledNavMesh();
    bool Init(const NavMeshData& data);
    bool FindNearest(Vec3 point, Vec3 extents, dtPolyRef& ref, Vec3& nearest) const;
    bool FindNearestTarget(Vec3 point, dtPolyRef& ref, Vec3& nearest) const;
    Vec3 AgentExtents() const;

    CopyTileCompressor compressor_;
    LinearTileAllocator allocator_;
    WalkablePolyProcess meshProcess_;
    dtTileCache* tileCache_ = nullptr;
    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter filter_;
    Vec3 boundsMin_{0.0f};
    Vec3 boundsMax_{0.0f};
    float agentRadius_ = 0.0f;
    float agentHeight_ = 0.0f;
    float cellSize_ = 0.0f;
    bool obstaclesChanged_ = false;

    // Query scratch
    mutable std::array<dtPolyRef, kMaxPathPolys> pathPolys_{};
    mutable std::array<float, kMaxCorners * 3> corners_{};
};

}  // namespace engine
