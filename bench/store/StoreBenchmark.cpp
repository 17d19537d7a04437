// Latency of one committed write to a real store file (under $TMPDIR), as the game makes them: mostly
// rewrites of a few hundred keys, with a checkpoint every thousand writes where a scene load or a loss of
// focus would put one. Reports the median and the 99th percentile of single writes in microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/ScratchFolder.h"
#include "engine/store/SqliteStore.h"

namespace {

constexpr int kKeys = 200;
constexpr int kWritesPerCheckpoint = 1000;

double Percentile(std::vector<double>& sorted, double fraction) {
    return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1))];
}

void BM_SetIntCommitted(benchmark::State& state) {
    bench::ScratchFolder folder;
    if (!folder.created()) {
        state.SkipWithError("cannot create a scratch folder");
        return;
    }
    engine::SqliteStore store(folder.path() / "save.db");
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("door save id " + std::to_string(i));

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int written = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.SetInt(keys[static_cast<std::size_t>(written % kKeys)], written);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (++written % kWritesPerCheckpoint == 0) {
            state.PauseTiming();
            store.Checkpoint();
            state.ResumeTiming();
        }
    }
    if (store.hadWriteError()) state.SkipWithError("a write failed");

    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["max_us"] = micros.back();
}

BENCHMARK(BM_SetIntCommitted)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
