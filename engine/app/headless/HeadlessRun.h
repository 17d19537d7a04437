#pragma once
// A run of a scene without window or sound, as `nightwake run SCENE --headless` does it: its own session
// (a seed, a screen size, a save store, the content folder, the log file), a fixed frame time, an
// optional input script, and state dumps.

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/app/Session.h"

namespace engine {

class TypeRegistry;

struct HeadlessRunOptions {
    std::string scene;  // a build index ("1") or the path of a scene file
    int frames = 60;
    float dt = 0.02f;
    SessionSettings session;
    std::string inputScript;  // empty for none
    std::string dumpPath;     // empty for none
    int dumpEvery = 0;        // > 0: a JSON line every that many frames instead of one dump at the end
    // A recorded script's frame count and seed stand in for `frames` and `session.seed` unless these are
    // given (the command line's --frames and --seed).
    bool framesGiven = true;
    bool seedGiven = true;
};

// Runs and returns the process exit code: 0, or 1 after writing to `errors` why the store, the scene, the
// script or the dump file cannot be used (a script that names something the scene lacks stops the run
// before it starts). The run ends as the game ends, with a loss of focus and the store checkpointed,
// after the last dump.
int RunHeadless(const HeadlessRunOptions& options, const TypeRegistry& registry, std::ostream& errors);

}  // namespace engine
