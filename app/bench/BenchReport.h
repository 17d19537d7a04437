#pragma once
// What one benchmark run reports: the workload, its frame figures, how long its scene took to load and
// to unload, and the process's peak resident memory, as a table for people or as JSON for scripts.

#include <ostream>
#include <string>

#include "app/bench/FrameTimes.h"

namespace nightwake::bench {

struct BenchReport {
    std::string workload;
    int framesRun = 0;
    FrameFigures figures;
    double loadMs = 0.0;
    double unloadMs = 0.0;
    double peakRssMiB = 0.0;
    std::string detail;  // what the run did or ran on, in words
};

// The process's peak resident set so far, in MiB.
double PeakRssMiB();

void WriteTable(const BenchReport& report, std::ostream& out);
void WriteJson(const BenchReport& report, std::ostream& out);

}  // namespace nightwake::bench
