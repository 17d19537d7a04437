// Frames of the hunt level with the monster chasing a player it keeps in sight: its frame step, the
// agent's walk, the player's controller and physics, and every 60th frame the perception tick that casts
// the sight ray and plans the chase again. Budget: under 100 us a frame on one core, the tick's frames
// included, and nothing allocated in steady state.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/HeadlessFrames.h"
#include "engine/app/Session.h"
#include "engine/scene/Scene.h"
#include "tests/enemy/HuntLevel.h"

namespace {

using engine::Vec3;

// The two ends of the floor the player is put at, in turn, whenever the monster comes close.
constexpr Vec3 kNearEnd{0.0f, 1.0f, 0.0f};
constexpr Vec3 kFarEnd{-40.0f, 1.0f, 45.0f};
constexpr float kCloseSquared = 16.0f;

// The hunt level running, with the chase on: always in sight, never caught, never roaming.
class Chase {
public:
    Chase() : session_(OpenQuietSession()), engine_([](int) { return std::unique_ptr<engine::Scene>(); }) {
        auto scene = std::make_unique<engine::Scene>("hunt", 1);
        level.Build(*scene);
        level.enemy->sightDistance = 200.0f;
        level.enemy->sightFOV = 180.0f;
        level.enemy->deathDistance = 0.0f;
        level.enemy->chaseDelay = 0.0f;
        level.enemy->waitDuration = 1e9f;
        level.enemy->goToPlayerTime = 1e9f;
        engine_.scenes().Activate(std::move(scene));
        driver_.Run(2);
        level.Release();
        level.body->transform().SetPosition(kFarEnd);
        // The start, the first sighting and its alert lie behind.
        driver_.Run(180);
    }
    ~Chase() { engine_.scenes().UnloadCurrent(); }

    void Step() { driver_.Step(); }
    // Keeps the chase going: the player is put at the other end once the monster comes close.
    void KeepAway() {
        const Vec3 between = level.body->transform().position() - level.monster->transform().position();
        if (glm::dot(between, between) >= kCloseSquared) return;
        const bool atFar = level.body->transform().position().x < -20.0f;
        level.body->transform().SetPosition(atFar ? kNearEnd : kFarEnd);
    }
    hunt_test::HuntLevel level;

private:
    static std::unique_ptr<engine::Session> OpenQuietSession() {
        engine::SessionSettings quiet;
        quiet.quietLog = true;
        engine::Result<std::unique_ptr<engine::Session>> session = engine::Session::Open(quiet);
        return session ? std::move(*session) : nullptr;
    }
    static constexpr float kDt = 1.0f / 60.0f;

    std::unique_ptr<engine::Session> session_;
    engine::Engine engine_;
    engine::HeadlessFrames frames_{kDt};
    engine::FrameDriver driver_{engine_, frames_};
};

void BM_ChaseFrame(benchmark::State& state) {
    Chase chase;
    long frameAllocations = 0;
    for (auto _ : state) {
        const long before = bench::AllocationCount();
        chase.Step();
        frameAllocations += bench::AllocationCount() - before;
        state.PauseTiming();
        chase.KeepAway();
        state.ResumeTiming();
    }
    if (!chase.level.enemy->playerInSight) state.SkipWithError("the monster lost sight of the player");
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChaseFrame)->Unit(benchmark::kMicrosecond);

// Only the frames with a perception tick: the sight ray and a new plan of the chase toward the player.
// Frames run until one has ticked (the last sighting is renewed); that frame's time is the iteration's.
void BM_ChaseTickFrame(benchmark::State& state) {
    Chase chase;
    long frameAllocations = 0;
    for (auto _ : state) {
        chase.KeepAway();
        const float lastTick = chase.level.enemy->lastAlertSound;
        std::chrono::duration<double> frameTime{0.0};
        long allocations = 0;
        while (chase.level.enemy->lastAlertSound == lastTick) {
            const long before = bench::AllocationCount();
            const auto started = std::chrono::steady_clock::now();
            chase.Step();
            frameTime = std::chrono::steady_clock::now() - started;
            allocations = bench::AllocationCount() - before;
        }
        state.SetIterationTime(frameTime.count());
        frameAllocations += allocations;
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ChaseTickFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
