/*
 * Collects frame durations as milliseconds in the order they came and, on request, sorts a copy
 * without the warm-up frames to work out the median, mean, percentiles and maximum.
 */
#include "app/bench/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace nightwake::bench {
namespace {

// The nearest-rank percentile of sorted values.
double Percentile(const std::vector<double>& sorted, double percent) {
    // The rank counts from 1: for 50 values the 95th percentile gives 47.5, rounded up to 48, so
    // sorted[47]. The caller must pass at least one value, as the clamp needs an upper bound of 1
    // or more.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

FrameTimes::FrameTimes(int frames, int warmUp) : warmUp_(warmUp) {
    milliseconds_.reserve(static_cast<std::size_t>(std::max(frames, 0)));
}

void FrameTimes::Record(std::chrono::steady_clock::duration frame) {
    milliseconds_.push_back(std::chrono::duration<double, std::milli>(frame).count());
}

FrameFigures FrameTimes::Figures() const {
    // A run shorter than its warm-up skips everything it has, and the figures stay zero.
    const auto skipped = std::min(milliseconds_.size(), static_cast<std::size_t>(std::max(warmUp_, 0)));
    std::vector<double> sorted(milliseconds_.begin() + static_cast<std::ptrdiff_t>(skipped),
                               milliseconds_.end());
    FrameFigures figures;
    if (sorted.empty()) return figures;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    figures.frames = static_cast<int>(n);
    figures.medianMs = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    figures.meanMs = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(n);
    figures.p95Ms = Percentile(sorted, 95.0);
    figures.p99Ms = Percentile(sorted, 99.0);
    figures.maxMs = sorted.back();
    return figures;
}

}  // namespace nightwake::bench
