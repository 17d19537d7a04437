#pragma once
// The named workloads of `nightwake bench`: each opens its own session, loads its level (timed), runs
// its frames through the engine's FrameDriver, timing every frame, and reports.
//   peer       the PeerLevel, headless, 3000 frames at 50 Hz
//   scale N    the same with N extra static and N extra dynamic props (or of one kind alone)
//   game       the manor (scene 1) with the monster loose and hunting while the player walks a round of
//              its rooms, headless, 3000 frames at 50 Hz
//   manor      the same walk drawn at 1280x720 on SDL's offscreen driver
//   draw       the sandbox with a scripted walk, drawn at 1280x720 on SDL's offscreen driver (llvmpipe
//              takes its thread count from LP_NUM_THREADS)
//   room       the drawing budget's scene (RoomLevel.h), drawn the same way, the view sweeping

#include <optional>
#include <string>

#include "app/bench/BenchReport.h"

namespace nightwake::bench {

struct WorkloadSettings {
    std::string workload;
    int props = 0;                     // for scale
    std::string only;                  // for scale: "static" or "dynamic" adds props of that kind alone
    std::optional<int> frames;         // else the workload's own count
    int warmUp = 250;                  // frames left out of the figures
    std::optional<float> renderScale;  // for drawn workloads: in place of the scene's own
    std::string content;               // content folder, as the other commands take it
};

// True when `name` is a workload; the scale workload also needs `props`.
bool KnownWorkload(const std::string& name);

// The report, or nullopt with `problem` saying why the workload could not run.
std::optional<BenchReport> RunWorkload(const WorkloadSettings& settings, std::string& problem);

}  // namespace nightwake::bench
