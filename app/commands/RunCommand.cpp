// nightwake run SCENE --headless [--frames N] [--dt 0.02] [--seed S] [--screen 1280x720]
//     [--store PATH|:memory:] [--input script.json] [--dump state.json] [--dump-every K] [--content DIR]
// Runs a scene (a build index or a scene file) without window or sound, on a throw-away store unless
// --store names one. A script recorded by `nightwake play --record` replays with its own frame times,
// seed and frame count. Exit codes: 0 done, 1 the scene, the script, the store or the dump cannot be used,
// 2 a malformed command line.

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/catalog/AllTypes.h"
#include "app/commands/Commands.h"
#include "engine/app/headless/HeadlessRun.h"
#include "engine/app/window/Window.h"
#include "engine/content/SceneArgument.h"

namespace nightwake {
namespace {

// Soak runs go on for hours of game time; a frame longer than a second is no frame the game would see.
constexpr std::uint64_t kMaxFrames = 100'000'000;
constexpr float kMaxFrameTime = 1.0f;

struct RunSettings {
    engine::HeadlessRunOptions run;
    bool headless = false;
    std::string screen = "1280x720";
    std::optional<std::string> store;
    std::string content;
};

int Run(RunSettings& settings) {
    if (!settings.headless) {
        std::fprintf(stderr,
                     "nightwake run: only --headless runs exist; `nightwake play` opens the window\n");
        return kExitUsage;
    }
    engine::SessionSettings& session = settings.run.session;
    if (!engine::ParseWindowSize(settings.screen, session.screenWidth, session.screenHeight)) {
        std::fprintf(stderr, "nightwake run: --screen expects WIDTHxHEIGHT, e.g. 1280x720\n");
        return kExitUsage;
    }
    // A run is a test or a designer's look: it plays on a throw-away store unless told which to use.
    if (settings.store) session.store = settings.store;
    session.contentRoot = engine::ContentFolderFor(settings.run.scene, settings.content);
    session.logFile = true;
    session.stopOnSignals = true;
    return engine::RunHeadless(settings.run, RegisteredTypes(), std::cerr);
}

CommandRunner AddRunCommand(CLI::App& cli) {
    auto settings = std::make_shared<RunSettings>();
    CLI::App* run =
        cli.add_subcommand("run", "run a scene headless with a fixed frame time and scripted input");
    run->add_option("scene", settings->run.scene, "build index or scene file")->required();
    run->add_flag("--headless", settings->headless, "without window or sound");
    CLI::Option* frames = run->add_option("--frames", settings->run.frames,
                                          "frames to run (default: a recorded script's, else 60)")
                              ->check(WholeNumber("--frames", 1, kMaxFrames));
    run->add_option("--dt", settings->run.dt, "frame time in seconds")->check(Seconds("--dt", kMaxFrameTime));
    CLI::Option* seed = run->add_option("--seed", settings->run.session.seed,
                                        "seed of the random source (default: a recorded script's, else 0)")
                            ->check(WholeNumber("--seed", 0, UINT64_MAX));
    run->add_option("--screen", settings->screen, "screen size WIDTHxHEIGHT");
    run->add_option("--store", settings->store, "save store file, or :memory:");
    run->add_option("--input", settings->run.inputScript, "input script (JSON)");
    run->add_option("--dump", settings->run.dumpPath, "write the final state (JSON) here");
    run->add_option("--dump-every", settings->run.dumpEvery, "write a JSON line every K frames instead")
        ->check(WholeNumber("--dump-every", 1, kMaxFrames));
    run->add_option("--content", settings->content,
                    "content folder (default: $NIGHTWAKE_CONTENT, else the folder with build.json above the "
                    "scene file, else content/)");
    return [settings, frames, seed] {
        settings->run.framesGiven = frames->count() > 0;
        settings->run.seedGiven = seed->count() > 0;
        return Run(*settings);
    };
}

const bool registered = RegisterCommand("run", AddRunCommand);

}  // namespace
}  // namespace nightwake
