// Building a scene from its file (parsed JSON to objects, components and resolved references) and dumping
// its whole state, for a scene the size of a level: 500 objects, each with a behaviour of six fields; a
// whole load and unload of 8000 objects with colliders, bodies and renderers, started and destroyed.
// Reading a file grows linearly with its keys and stops at the template budget, however the file is made.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/catalog/AllTypes.h"
#include "bench/support/ScratchFolder.h"
#include "engine/content/SceneLoader.h"
#include "engine/content/StateDump.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/JsonFile.h"
#include "engine/registry/TypeRegistry.h"

namespace {

class Crate : public engine::Behaviour {
public:
    float weight = 1.0f;
    int id = 0;
    std::string saveId;
    engine::Vec3 offset{0.0f};
    engine::Color tint;
    engine::Ref<engine::Transform> next;
};

const engine::TypeRegistry& Registry() {
    static engine::TypeRegistry registry;
    if (!registry.Find("Crate")) {
        nightwake::RegisterAllTypes(registry);
        registry.Add<Crate>("Crate")
            .Field("weight", &Crate::weight)
            .Field("id", &Crate::id)
            .Field("saveId", &Crate::saveId)
            .Field("offset", &Crate::offset)
            .Field("tint", &Crate::tint)
            .Field("next", &Crate::next);
    }
    return registry;
}

engine::Json LevelFile(int rooms) {
    engine::Json objects = engine::Json::array();
    for (int room = 0; room < rooms; ++room) {
        engine::Json children = engine::Json::array();
        for (int crate = 0; crate < 9; ++crate) {
            children.push_back({{"name", "Crate " + std::to_string(crate)},
                                {"position", {crate, 0.0, 1.5}},
                                {"components",
                                 {{{"type", "Crate"},
                                   {"weight", 2.5},
                                   {"id", room * 10 + crate},
                                   {"saveId", "crate" + std::to_string(room * 10 + crate)},
                                   {"offset", {0.0, 1.0, 0.0}},
                                   {"tint", {1.0, 0.5, 0.25, 1.0}},
                                   {"next", "Room " + std::to_string((room + 1) % rooms)}}}}});
        }
        objects.push_back({{"name", "Room " + std::to_string(room)},
                           {"position", {room * 10.0, 0.0, 0.0}},
                           {"rotation", {0.0, room * 15.0, 0.0}},
                           {"children", children}});
    }
    return {{"objects", objects}};
}

void BM_BuildLevelScene(benchmark::State& state) {
    const engine::Json file = LevelFile(50);
    const engine::SceneLoader loader(Registry());
    for (auto _ : state) {
        auto build = loader.BuildJson(file, "level.json", 1);
        if (!build.problems.empty()) state.SkipWithError(build.problems[0].ToString().c_str());
        benchmark::DoNotOptimize(build.scene.get());
    }
    state.counters["objects"] = 500;
}
BENCHMARK(BM_BuildLevelScene)->Unit(benchmark::kMillisecond);

void BM_DumpLevelState(benchmark::State& state) {
    auto build = engine::SceneLoader(Registry()).BuildJson(LevelFile(50), "level.json", 1);
    for (auto _ : state) {
        const std::string text = engine::DumpState(*build.scene, Registry(), 1, 0).dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_DumpLevelState)->Unit(benchmark::kMillisecond);

// 800 rooms of 9 crates: each crate a box collider, a renderer and a reference to the next room; every
// third one a dynamic body. Built, started (colliders and bodies join the physics world, renderers their
// list) and unloaded.
engine::Json CollidingLevelFile(int rooms) {
    engine::Json file = LevelFile(rooms);
    int crateNumber = 0;
    for (engine::Json& room : file["objects"]) {
        for (engine::Json& crate : room["children"]) {
            crate["components"].push_back({{"type", "BoxCollider"}});
            crate["components"].push_back({{"type", "MeshRenderer"}, {"mesh", "box"}});
            if (crateNumber++ % 3 == 0) crate["components"].push_back({{"type", "Rigidbody"}});
        }
    }
    return file;
}

void BM_LoadAndUnloadEightThousandObjects(benchmark::State& state) {
    const engine::Json file = CollidingLevelFile(800);
    const engine::SceneLoader loader(Registry());
    // Where the time goes, per iteration: building from the parsed file, starting, unloading.
    using Clock = std::chrono::steady_clock;
    Clock::duration building{}, starting{}, unloading{};
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        auto build = loader.BuildJson(file, "level.json", 1);
        if (!build.problems.empty()) state.SkipWithError(build.problems[0].ToString().c_str());
        const Clock::time_point built = Clock::now();
        build.scene->StartLifecycle();
        const Clock::time_point started = Clock::now();
        build.scene.reset();
        building += built - begin;
        starting += started - built;
        unloading += Clock::now() - started;
    }
    const auto share = [&](Clock::duration total) {
        return benchmark::Counter(std::chrono::duration<double, std::milli>(total).count() /
                                  static_cast<double>(state.iterations()));
    };
    state.counters["objects"] = 8000;
    state.counters["build ms"] = share(building);
    state.counters["start ms"] = share(starting);
    state.counters["unload ms"] = share(unloading);
}
BENCHMARK(BM_LoadAndUnloadEightThousandObjects)->Unit(benchmark::kMillisecond);

// A component with `keys` fields its type does not have, parsed and built: linear in the keys, where
// ordered_json's own parse scans every key it has for each one it adds (25 s for 100000).
void BM_ReadWideComponent(benchmark::State& state) {
    std::string text = R"({"objects": [{"name": "Wide", "components": [{"type": "Crate")";
    for (int64_t key = 0; key < state.range(0); ++key) text += ", \"k" + std::to_string(key) + "\": 1";
    text += "}]}]}";
    const engine::SceneLoader loader(Registry());
    for (auto _ : state) {
        const engine::Result<engine::Json> parsed = engine::ParseJson(text);
        auto build = loader.BuildJson(*parsed, "wide.json", 1);
        benchmark::DoNotOptimize(build.problems.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadWideComponent)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Six small templates, each placing ten of the next, would make a million objects; the expansion stops at
// its budget of 100000.
void BM_RefuseTemplatesPastTheBudget(benchmark::State& state) {
    const bench::ScratchFolder scratch;
    if (!scratch.created()) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::filesystem::path& folder = scratch.path();
    std::filesystem::create_directories(folder / "templates");
    for (int level = 0; level < 6; ++level) {
        engine::Json children = engine::Json::array();
        for (int i = 0; i < 10 && level < 5; ++i)
            children.push_back(
                {{"name", "Copy" + std::to_string(i)}, {"template", "tens" + std::to_string(level + 1)}});
        std::ofstream(folder / ("templates/tens" + std::to_string(level) + ".json"))
            << engine::Json{{"name", "Tens"}, {"children", children}}.dump();
    }
    engine::SetContentRoot(folder);
    const engine::Json file = engine::Json::parse(R"({"objects": [{"name": "All", "template": "tens0"}]})");
    const engine::SceneLoader loader(Registry());
    for (auto _ : state) {
        auto build = loader.BuildJson(file, "tens.json", 1);
        if (build.problems.size() != 1) state.SkipWithError("the budget did not stop the expansion");
        benchmark::DoNotOptimize(build.problems.data());
    }
    engine::SetContentRoot({});
}
BENCHMARK(BM_RefuseTemplatesPastTheBudget)->Unit(benchmark::kMillisecond);

}  // namespace
