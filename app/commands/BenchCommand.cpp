// nightwake bench WORKLOAD [N] [--only static|dynamic] [--frames F] [--warm-up W] [--render-scale S] [--json]
//     [--content DIR]
// Runs a named workload (see app/bench/Workloads.h) and prints the median, mean, 95th and 99th
// percentile and longest frame time, leaving out the first W frames (250), with the load time and the
// peak resident memory, as a table or as JSON. Exit codes: 0 done, 1 the workload could not run, 2 a
// malformed command line.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "app/bench/Workloads.h"
#include "app/commands/Commands.h"

namespace nightwake {
namespace {

struct BenchSettings {
    bench::WorkloadSettings workload;
    int frames = 0;
    bool json = false;
};

int Run(BenchSettings& settings) {
    bench::WorkloadSettings& workload = settings.workload;
    if (!bench::KnownWorkload(workload.workload)) {
        std::fprintf(stderr,
                     "nightwake bench: no workload named %s (peer, scale N, game, manor, draw, room)\n",
                     workload.workload.c_str());
        return kExitUsage;
    }
    if (workload.workload == "scale" && workload.props <= 0) {
        std::fprintf(stderr, "nightwake bench: scale needs the number of extra props, e.g. scale 2000\n");
        return kExitUsage;
    }
    if (settings.frames > 0) workload.frames = settings.frames;
    std::string problem;
    const std::optional<bench::BenchReport> report = bench::RunWorkload(workload, problem);
    if (!report) {
        std::fprintf(stderr, "nightwake bench: %s\n", problem.c_str());
        return kExitFailure;
    }
    if (settings.json) {
        bench::WriteJson(*report, std::cout);
    } else {
        bench::WriteTable(*report, std::cout);
    }
    return kExitOk;
}

CommandRunner AddBenchCommand(CLI::App& cli) {
    auto settings = std::make_shared<BenchSettings>();
    CLI::App* command = cli.add_subcommand("bench", "run a named workload and report its frame times");
    command->add_option("workload", settings->workload.workload, "peer, scale, game, manor, draw or room")
        ->required();
    command->add_option("props", settings->workload.props, "extra static and dynamic props (scale)")
        ->check(CLI::PositiveNumber);
    command->add_option("--only", settings->workload.only, "scale: add props of one kind alone")
        ->check(CLI::IsMember({"static", "dynamic"}));
    command->add_option("--frames", settings->frames, "frames to run (default: the workload's own)")
        ->check(CLI::PositiveNumber);
    command->add_option("--warm-up", settings->workload.warmUp, "first frames left out of the figures")
        ->check(CLI::NonNegativeNumber);
    command
        ->add_option("--render-scale", settings->workload.renderScale,
                     "manor, draw, room: draw the scene at this fraction of the window (0.1 to 1), adaptive "
                     "scaling off")
        ->check(CLI::Range(0.1f, 1.0f));
    command->add_flag("--json", settings->json, "print JSON instead of a table");
    command->add_option("--content", settings->workload.content,
                        "content folder (default: $NIGHTWAKE_CONTENT or content/)");
    return [settings] { return Run(*settings); };
}

const bool registered = RegisterCommand("bench", AddBenchCommand);

}  // namespace
}  // namespace nightwake
