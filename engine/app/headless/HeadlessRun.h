#pragma once
// A run of a scene without window or sound, as `nightwake run SCENE --headless` does it: a fixed frame
// time, a seed, a screen size, an optional input script, and state dumps. The caller installs the save
// store and the log file first.

#include <cstdint>
#include <ostream>
#include <string>

namespace engine {

class TypeRegistry;

struct HeadlessRunOptions {
    std::string scene;  // a build index ("1") or the path of a scene file
    int frames = 60;
    float dt = 0.02f;
    std::uint64_t seed = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::string inputScript;  // empty for none
    std::string dumpPath;     // empty for none
    int dumpEvery = 0;        // > 0: a JSON line every that many frames instead of one dump at the end
};

// Runs and returns the process exit code: 0, or 1 after writing to `errors` why the scene, the script or
// the dump file cannot be used (a script that names something the scene lacks stops the run before it
// starts).
int RunHeadless(const HeadlessRunOptions& options, const TypeRegistry& registry, std::ostream& errors);

}  // namespace engine
