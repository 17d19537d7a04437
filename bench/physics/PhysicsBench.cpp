// Costs of the physics queries and steps a frame of the game makes: a long ray through a level of 500
// boxes, one character move, a step with 200 dynamic boxes, moving and at rest, and a step once 3200
// boxes stacked 32 high have settled (counters: the seconds they took to fall asleep, at most 60, and
// the share of them still awake). And loading 40000 static boxes piled at one spot.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Vec3;

engine::BoxCollider& AddBox(engine::Scene& scene, Vec3 position, Vec3 size) {
    auto& object = scene.CreateObject("Box");
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

// A 120 x 120 floor with `count` boxes of random sizes scattered on it, same seed every run.
void BuildLevel(engine::Scene& scene, int count) {
    AddBox(scene, Vec3(0.0f, -0.5f, 0.0f), Vec3(120.0f, 1.0f, 120.0f));
    std::mt19937 random(1);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f), size(0.4f, 4.0f);
    for (int i = 1; i < count; ++i) {
        const Vec3 extent(size(random), size(random) * 1.5f, size(random));
        AddBox(scene, Vec3(place(random), extent.y * 0.5f, place(random)), extent);
    }
}

void RayThroughFiveHundredBoxes(benchmark::State& state) {
    engine::Scene scene("bench");
    BuildLevel(scene, 500);
    scene.StartLifecycle();
    auto& world = scene.System<engine::PhysicsWorld>();
    world.FixedStep(0.02f);
    std::mt19937 random(2);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f), angle(0.0f, 6.2831853f);
    std::vector<std::pair<Vec3, Vec3>> rays(1024);
    for (auto& [origin, direction] : rays) {
        const float a = angle(random);
        origin = Vec3(place(random), 1.6f, place(random));
        direction = Vec3(std::cos(a), 0.0f, std::sin(a));
    }
    std::size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = rays[next++ & 1023];
        engine::RaycastHit hit;
        hits += world.Raycast(origin, direction, 30.0f, &hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(RayThroughFiveHundredBoxes);

void CharacterMove(benchmark::State& state) {
    engine::Scene scene("bench");
    BuildLevel(scene, 500);
    auto& player = scene.CreateObject("Player");
    player.transform().SetPosition(Vec3(0.5f, 1.02f, -55.0f));  // in the open strip along the floor's edge
    auto& controller = player.AddComponent<engine::CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    scene.StartLifecycle();
    scene.System<engine::PhysicsWorld>().FixedStep(0.02f);
    // Walks back and forth along the strip, with gravity holding it to the floor.
    int frame = 0;
    for (auto _ : state) {
        const float direction = (frame++ / 200) % 2 == 0 ? 1.0f : -1.0f;
        benchmark::DoNotOptimize(controller.Move(Vec3(0.05f * direction, -0.02f, 0.0f)));
    }
}
BENCHMARK(CharacterMove);

// A floor with `count` boxes in columns of two, which fall, topple and settle.
std::unique_ptr<engine::Scene> BuildBoxPile(int count) {
    auto scene = std::make_unique<engine::Scene>("bench");
    AddBox(*scene, Vec3(0.0f, -0.5f, 0.0f), Vec3(60.0f, 1.0f, 60.0f));
    for (int i = 0; i < count; ++i) {
        const Vec3 position(static_cast<float>(i % 10) * 2.0f - 9.0f,
                            0.6f + static_cast<float>(i / 100) * 1.2f,
                            static_cast<float>((i / 10) % 10) * 2.0f - 9.0f);
        AddBox(*scene, position, Vec3(1.0f)).gameObject().AddComponent<engine::Rigidbody>();
    }
    scene->StartLifecycle();
    return scene;
}

// Bodies in motion: the first second of the pile, rebuilt (untimed) every 50 steps.
void StepWithMovingBoxes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<engine::Scene> scene;
    int stepsInScene = 50;
    for (auto _ : state) {
        if (stepsInScene == 50) {
            state.PauseTiming();
            scene.reset();
            scene = BuildBoxPile(count);
            stepsInScene = 0;
            state.ResumeTiming();
        }
        scene->System<engine::PhysicsWorld>().FixedStep(0.02f);
        ++stepsInScene;
    }
}
BENCHMARK(StepWithMovingBoxes)->Arg(200);

// Bodies at rest: once settled they sleep, as items lying in the level do.
void StepWithRestingBoxes(benchmark::State& state) {
    std::unique_ptr<engine::Scene> scene = BuildBoxPile(static_cast<int>(state.range(0)));
    auto& world = scene->System<engine::PhysicsWorld>();
    for (int i = 0; i < 500; ++i) world.FixedStep(0.02f);
    for (auto _ : state) world.FixedStep(0.02f);
}
BENCHMARK(StepWithRestingBoxes)->Arg(200);

// 100 stacks of 32 unit boxes, each box resting on the one below, on a floor.
void StepWithStackedBoxes(benchmark::State& state) {
    constexpr int kStacks = 100;
    constexpr int kHeight = 32;
    engine::Scene scene("bench");
    AddBox(scene, Vec3(0.0f, -0.5f, 0.0f), Vec3(200.0f, 1.0f, 200.0f));
    std::vector<engine::Rigidbody*> boxes;
    for (int stack = 0; stack < kStacks; ++stack) {
        for (int level = 0; level < kHeight; ++level) {
            const Vec3 position(static_cast<float>(stack % 10) * 3.0f - 13.5f, 0.5f + static_cast<float>(level),
                                static_cast<float>(stack / 10) * 3.0f - 13.5f);
            auto& box = AddBox(scene, position, Vec3(1.0f));
            boxes.push_back(&box.gameObject().AddComponent<engine::Rigidbody>());
        }
    }
    scene.StartLifecycle();
    auto& world = scene.System<engine::PhysicsWorld>();
    const auto awake = [&] {
        return std::count_if(boxes.begin(), boxes.end(), [](auto* b) { return !b->IsSleeping(); });
    };
    constexpr int kMostSteps = 3000;  // 60 seconds
    int steps = 0;
    while (steps < kMostSteps && awake() > 0) {
        world.FixedStep(0.02f);
        ++steps;
    }
    for (auto _ : state) world.FixedStep(0.02f);
    state.counters["settled after s"] = static_cast<double>(steps) * 0.02;
    state.counters["awake share"] = static_cast<double>(awake()) / static_cast<double>(boxes.size());
}
BENCHMARK(StepWithStackedBoxes)->Unit(benchmark::kMillisecond);

// 40000 unit boxes at one spot, every one overlapping every other: built, started, stepped once, unloaded.
void LoadFortyThousandOverlappingBoxes(benchmark::State& state) {
    for (auto _ : state) {
        engine::Scene scene("bench");
        for (int i = 0; i < 40000; ++i) AddBox(scene, Vec3(0.0f), Vec3(1.0f));
        scene.StartLifecycle();
        auto& world = scene.System<engine::PhysicsWorld>();
        world.FixedStep(0.02f);
        if (world.pairCount() != 0) state.SkipWithError("fixed boxes paired with one another");
    }
}
BENCHMARK(LoadFortyThousandOverlappingBoxes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
