// Navigation costs on a level of the game's size: a 100 x 115 m floor with 50 walls.
// Budgets: build under 150 ms on one core, cached load under 10 ms, a path across the level under 100 us.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/AllocationCounter.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/HeadlessFrames.h"
#include "engine/app/Session.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Vec3;

// Times a navigation mesh at each stage of its use: built from boxes, reloaded from disk, searched
// for a path, changed by an obstacle and walked on by agents. All the benchmarks start from the
// same geometry, so their figures describe one level. Loading, path and obstacle runs share one
// mesh data set built on first use; the build run makes a new one in each iteration, and the agent
// run hands the geometry to its scene's navigation world.
engine::NavMeshBuildInput Level() {
    engine::NavMeshBuildInput input;
    const engine::Mat4 identity(1.0f);
    // Centred half a metre down and one metre thick, so the walking surface lies at y = 0, the
    // height the seed, path ends and agents use.
    input.AddBox(identity, {50.0f, -0.5f, 57.5f}, {100.0f, 1.0f, 115.0f});
    for (int i = 0; i < 50; ++i) {
        // Seven walls to a row: i = 10 gives column 3, row 1, so x = 47 and z = 22.
        const float x = 8.0f + static_cast<float>(i % 7) * 13.0f;
        const float z = 8.0f + static_cast<float>(i / 7) * 14.0f;
        // Long side alternates between x and z. With an odd row length, neighbours in a column
        // differ too.
        const Vec3 size = i % 2 ? Vec3(8.0f, 3.0f, 0.4f) : Vec3(0.4f, 3.0f, 8.0f);
        input.AddBox(identity, {x, 1.5f, z}, size);
    }
    input.seeds = {{2.0f, 0.0f, 2.0f}};
    return input;
}

const engine::NavMeshData& BuiltLevel() {
    // Built on the first call and kept for the whole run; callers reach it before their timed
    // loops, so the build isn't measured there.
    static const engine::NavMeshData data = *engine::BuildNavMesh(Level());
    return data;
}

void BM_BuildLevel(benchmark::State& state) {
    const engine::NavMeshBuildInput input = Level();
    for (auto _ : state) benchmark::DoNotOptimize(engine::BuildNavMesh(input));
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_CachedLoad(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "nightwake-navigation-bench";
    const engine::NavMeshCache cache(folder);
    cache.Save(BuiltLevel());
    for (auto _ : state) {
        // The hash stored in the saved data is the lookup key. An iteration covers both the read
        // and the creation of a usable mesh.
        auto data = cache.Load(BuiltLevel().geometryHash);
        benchmark::DoNotOptimize(engine::TiledNavMesh::Create(*data));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CachedLoad)->Unit(benchmark::kMillisecond);

void BM_PathAcrossLevel(benchmark::State& state) {
    auto mesh = engine::TiledNavMesh::Create(BuiltLevel());
    engine::NavMeshPath path;
    // Reserved ahead and reused, so growth of the corner list up to 256 stays out of the timing.
    path.corners.reserve(256);
    for (auto _ : state) {
        if (mesh->CalculatePath({2, 0, 2}, {97, 0, 112}, path) != engine::NavMeshPathStatus::PathComplete) {
            state.SkipWithError("no complete path across the level");
        }
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_PathAcrossLevel)->Unit(benchmark::kMicrosecond);

void BM_ObstacleToggle(benchmark::State& state) {
    auto mesh = engine::TiledNavMesh::Create(BuiltLevel());
    for (auto _ : state) {
        // Adding and then removing leaves each iteration the same starting mesh; the time reported
        // covers two applied changes.
        const auto id = mesh->AddBoxObstacle({60.0f, 1.0f, 60.0f}, {1.5f, 1.0f, 0.2f}, 0.0f);
        mesh->ApplyObstacleChanges();
        mesh->RemoveObstacle(id);
        mesh->ApplyObstacleChanges();
    }
}
BENCHMARK(BM_ObstacleToggle)->Unit(benchmark::kMicrosecond);

// One frame of a scene with 20 agents walking across the level (they turn round at each end).
void BM_TwentyAgentsFrame(benchmark::State& state) {
    engine::SessionSettings quiet;
    quiet.quietLog = true;
    const auto session = engine::Session::Open(quiet);
    engine::Engine engine([](int) { return std::unique_ptr<engine::Scene>(); });
    auto scene = std::make_unique<engine::Scene>("bench", 1);
    scene->System<engine::NavMeshWorld>().UseGeometry(Level());
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < 20; ++i) {
        auto& object = scene->CreateObject("Agent");
        object.transform().SetPosition({2.0f + static_cast<float>(i) * 4.5f, 0.0f, 2.0f});
        agents.push_back(&object.AddComponent<engine::NavMeshAgent>());
    }
    // Ownership moves to the scene manager, but the scene itself stays where it is, so the agent
    // pointers hold until the unload below.
    engine.scenes().Activate(std::move(scene));
    for (engine::NavMeshAgent* agent : agents)
        agent->SetDestination(agent->transform().position() + Vec3(0, 0, 110));
    // The first frames start the behaviours; the steady state comes after.
    engine::HeadlessFrames frames(1.0f / 60.0f);
    engine::FrameDriver driver(engine, frames);
    driver.Run(2);
    long frameAllocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        driver.Step();
        // Counts the step alone; allocations made by setting new destinations below are left out,
        // as is their time.
        frameAllocations += bench::AllocationCount() - before;
        state.PauseTiming();
        for (engine::NavMeshAgent* agent : agents) {
            if (agent->hasPath()) continue;
            const Vec3 at = agent->transform().position();
            // An agent without a path goes to the end farther from it: at z = 111 it heads for 2,
            // at z = 3 for 112, keeping its x.
            agent->SetDestination({at.x, 0.0f, at.z > 57.0f ? 2.0f : 112.0f});
        }
        state.ResumeTiming();
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
    engine.scenes().UnloadCurrent();
}
BENCHMARK(BM_TwentyAgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
