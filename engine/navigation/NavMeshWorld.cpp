/*
 * Owns the navmesh of one scene and runs its agents and obstacles. The first call of navMesh()
 * gathers the input, then tries the disk cache by hash and builds only if that gives no mesh.
 * After each update, obstacle changes go into the mesh first and the agents move second.
 */
#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>
#include <filesystem>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/StaticGeometry.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

namespace engine {

NavMeshWorld::NavMeshWorld(Scene& scene) : scene_(scene) {}

NavMeshWorld::~NavMeshWorld() = default;

void NavMeshWorld::UseGeometry(NavMeshBuildInput input) {
    // Read only when Build gathers its input, so a call after that changes nothing.
    geometry_ = std::move(input);
}

TiledNavMesh* NavMeshWorld::navMesh() {
    // Tests the flag and not the pointer, so a build that found nothing walkable is not repeated
    // at every call.
    if (!built_) Build();
    return navMesh_.get();
}

NavMeshBuildInput NavMeshWorld::GatherInput() const {
    NavMeshBuildInput input;
    if (geometry_) {
        input = *geometry_;
    } else {
        GatherStaticGeometry(scene_, input);
    }
    if (const auto* settings = scene_.FindObjectOfType<NavMeshSettings>(true)) {
        // Copies only the settings base of the component. This also replaces the settings that
        // came with geometry from UseGeometry.
        input.settings = static_cast<const NavMeshBuildSettings&>(*settings);
    }
    for (const NavMeshAgent* agent : scene_.FindObjectsOfType<NavMeshAgent>(true)) {
        input.seeds.push_back(agent->transform().position());
    }
    return input;
}

void NavMeshWorld::Build() {
    // Set before the work starts, so that a failed build counts as done too.
    built_ = true;
    const NavMeshBuildInput input = GatherInput();
    const std::uint64_t hash = input.Hash();
    std::optional<NavMeshCache> cache;
    if (Result<std::filesystem::path> folder = NavMeshCache::DefaultFolder()) {
        cache.emplace(std::move(*folder));
    } else {
        DebugLog("navmesh: no cache (" + folder.problem() + ")");
    }
    if (cache) {
        if (std::optional<NavMeshData> cached = cache->Load(hash)) {
            // A file can pass the cache's checks and still be refused by Detour; then the code
            // goes on to a fresh build.
            navMesh_ = TiledNavMesh::Create(*cached);
            loadedFromCache_ = navMesh_ != nullptr;
            if (navMesh_) return;
            DebugLog("navmesh: cache file " + cache->FileFor(hash).string() +
                     " does not load; building again");
        }
    }
    std::optional<NavMeshData> data = BuildNavMesh(input);
    if (!data) return;
    navMesh_ = TiledNavMesh::Create(*data);
    // Saved only once the data has proved to make a mesh. The result is ignored, since the mesh
    // works without a cache file.
    if (navMesh_ && cache) cache->Save(*data);
}

void NavMeshWorld::DebugLines(std::vector<Vec3>& lines) {
    lines.clear();
    if (TiledNavMesh* mesh = navMesh()) mesh->DebugLines(lines);
}

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    // The list holds plain pointers it does not own. Joining twice has no effect; a double entry
    // would step the agent twice per frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    std::erase(agents_, &agent);
}

void NavMeshWorld::AddObstacle(NavMeshObstacle& obstacle) {
    // An obstacle in the scene makes the navmesh part of loading it, as an agent does.
    navMesh();
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end()) {
        obstacles_.push_back(&obstacle);
    }
}

void NavMeshWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    // Uses the member and not navMesh(), so that leaving never starts a build.
    if (navMesh_) obstacle.Release(*navMesh_);
    std::erase(obstacles_, &obstacle);
}

void NavMeshWorld::SyncObstacles() {
    // Needs an existing navmesh; AfterUpdate checks for it before calling.
    for (NavMeshObstacle* obstacle : obstacles_) obstacle->Sync(*navMesh_);
}

void NavMeshWorld::AfterUpdate() {
    if (!navMesh_) return;
    SyncObstacles();
    // Paths may cross tiles that were just rebuilt, so the agents replan before they take this
    // frame's step.
    if (navMesh_->ApplyObstacleChanges()) {
        for (NavMeshAgent* agent : agents_) agent->Replan();
    }
    const float dt = Time::deltaTime();
    for (NavMeshAgent* agent : agents_) agent->Step(dt);
}

}  // namespace engine
