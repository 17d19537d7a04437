// Loading each of the shipped game's four scenes the way a scene change does (built from its file,
// every object awake and started) with its navmesh made: cold, the navmesh cache emptied before each
// load so the navmesh is built, and warm, the navmesh read back from the cache. Models and sounds read
// by one load stay cached for the next, so these are scene changes in a running game; a fresh process
// adds their reading (`nightwake bench game` reports that first load).

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/catalog/AllTypes.h"
#include "bench/support/ScratchFolder.h"
#include "engine/app/Engine.h"
#include "engine/app/Session.h"
#include "engine/content/BuildList.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/scene/Scene.h"

namespace {

enum class Navmesh { Built, FromTheCache };

void LoadScene(benchmark::State& state, Navmesh navmesh) {
    const int buildIndex = static_cast<int>(state.range(0));
    // The navmesh cache lives in the data folder: a scratch one keeps the player's own untouched.
    const bench::ScratchFolder data;
    if (!data.created()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    engine::SessionSettings quiet;
    quiet.quietLog = true;
    // The game's content: NIGHTWAKE_CONTENT, else content/ in the folder it runs from (the project's, as
    // under `make bench`).
    const char* content = getenv("NIGHTWAKE_CONTENT");
    quiet.contentRoot =
        content && *content ? std::filesystem::path(content) : std::filesystem::current_path() / "content";
    const auto session = engine::Session::Open(quiet);
    if (!session) {
        state.SkipWithError(session.problem().c_str());
        return;
    }
    engine::Engine engine(engine::BuildList::SceneBuilder(nightwake::RegisteredTypes()));
    const auto load = [&engine, buildIndex] {
        if (!engine.scenes().LoadNow(buildIndex)) return false;
        engine.scenes().current()->System<engine::NavMeshWorld>().navMesh();
        return true;
    };
    if (navmesh == Navmesh::FromTheCache && !load()) state.SkipWithError("the scene cannot be loaded");
    for (auto _ : state) {
        if (navmesh == Navmesh::Built) {
            state.PauseTiming();
            std::filesystem::remove_all(data.path() / "nightwake" / "navcache");
            state.ResumeTiming();
        }
        if (!load()) {
            state.SkipWithError("the scene cannot be loaded");
            break;
        }
        state.PauseTiming();
        const engine::NavMeshWorld& navigation = engine.scenes().current()->System<engine::NavMeshWorld>();
        if (navmesh == Navmesh::FromTheCache && navigation.builtNavMesh() && !navigation.loadedFromCache())
            state.SkipWithError("the navmesh was built again instead of read from the cache");
        engine.scenes().UnloadCurrent();
        state.ResumeTiming();
    }
    unsetenv("XDG_DATA_HOME");
}

void BM_LoadSceneNavmeshBuilt(benchmark::State& state) {
    LoadScene(state, Navmesh::Built);
}
void BM_LoadSceneNavmeshFromTheCache(benchmark::State& state) {
    LoadScene(state, Navmesh::FromTheCache);
}
BENCHMARK(BM_LoadSceneNavmeshBuilt)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSceneNavmeshFromTheCache)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
