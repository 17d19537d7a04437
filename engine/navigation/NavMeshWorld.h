#pragma once
// The navigation of one scene: builds (or loads from the cache) the navmesh the first time it is asked
// for, cuts obstacles into it and moves the agents after every Update.

#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/NavMeshBuildInput.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class Scene;

class NavMeshWorld final : public SceneSystem {
public:
    explicit NavMeshWorld(Scene& scene);
    ~NavMeshWorld() override;

    // Builds from this geometry instead of the scene's static colliders (procedural levels, tools,
    // tests). Only before the navmesh is first asked for.
    void UseGeometry(NavMeshBuildInput input);

    // The navmesh; built on first use from the static geometry, the NavMeshSettings component (or the
    // defaults) and the agents' positions as seeds. nullptr when nothing is walkable.
    TiledNavMesh* navMesh();
    // True when the navmesh came from the disk cache instead of a build.
    bool loadedFromCache() const { return loadedFromCache_; }
    // The navmesh once asked for, without building it; nullptr before or when nothing is walkable.
    const TiledNavMesh* builtNavMesh() const { return navMesh_.get(); }

    // Every walkable polygon edge as pairs of world-space points, for debug drawing.
    void DebugLines(std::vector<Vec3>& lines);

    void AfterUpdate() override;

    // Engine-facing: agents and obstacles join while running.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

private:
    void Build();
    NavMeshBuildInput GatherInput() const;
    void SyncObstacles();

    Scene& scene_;
    std::optional<NavMeshBuildInput> geometry_;
    std::unique_ptr<TiledNavMesh> navMesh_;
    bool built_ = false;
    bool loadedFromCache_ = false;
    std::vector<NavMeshAgent*> agents_;        // in the order they were enabled
    std::vector<NavMeshObstacle*> obstacles_;  // likewise
};

}  // namespace engine
