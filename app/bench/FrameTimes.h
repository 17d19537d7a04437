#pragma once
// The measured frame times of one benchmark run, and the figures reported from them. The first frames
// (a warm-up: caches, first contacts, boxes still falling) are kept apart from the figures.

#include <chrono>
#include <vector>

namespace nightwake::bench {

struct FrameFigures {
    int frames = 0;  // counted in the figures
    double medianMs = 0.0;
    double meanMs = 0.0;
    double p95Ms = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
};

class FrameTimes {
public:
    // Room for `frames` frames, so that recording allocates nothing; the first `warmUp` are not counted.
    FrameTimes(int frames, int warmUp);

    void Record(std::chrono::steady_clock::duration frame);
    FrameFigures Figures() const;
    // Frames recorded, the warm-up included.
    int recorded() const { return static_cast<int>(milliseconds_.size()); }

private:
    std::vector<double> milliseconds_;
    int warmUp_;
};

}  // namespace nightwake::bench
