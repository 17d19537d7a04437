/*
 * Takes one scene from its options to an exit code. Script, session, scene, validation and dump
 * file are settled in that order, and a failure in one of them returns 1 before any frame runs.
 * The driver then takes each frame's input and duration from the script, if there is one, and
 * dumps are written along the way or once at the end.
 */
#include "engine/app/headless/HeadlessRun.h"

#include <fstream>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/HeadlessFrames.h"
#include "engine/content/BuildList.h"
#include "engine/app/headless/InputScript.h"
#include "engine/content/SceneArgument.h"
#include "engine/content/StateDump.h"
#include "engine/input/Input.h"

namespace engine {

int RunHeadless(const HeadlessRunOptions& options, const TypeRegistry& registry, std::ostream& errors) {
    // The script first: a recording says with which seed its session opens.
    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        Result<InputScript> read = InputScript::Read(options.inputScript);
        if (!read) {
            errors << read.problem() << "\n";
            return 1;
        }
        script = std::move(*read);
    }
    SessionSettings settings = options.session;
    // A seed given by the caller beats the recorded one; the frame count below follows the same
    // rule.
    if (script && script->recordedSeed() && !options.seedGiven) settings.seed = *script->recordedSeed();
    int framesToRun = options.frames;
    if (script && script->recordedFrames() && !options.framesGiven) framesToRun = *script->recordedFrames();

    // Declared before the scene and the engine, so it is destroyed after them and the process-wide
    // state stays set while they exist.
    const Result<std::unique_ptr<Session>> session = Session::Open(settings);
    if (!session) {
        errors << session.problem() << "\n";
        return 1;
    }

    std::unique_ptr<Scene> scene = BuildSceneArgument(options.scene, registry, errors);
    if (!scene) return 1;

    if (script) {
        const std::vector<std::string> problems = script->Validate(*scene, registry);
        for (const std::string& line : problems) errors << line << "\n";
        if (!problems.empty()) return 1;
    }

    std::ofstream dump;
    if (!options.dumpPath.empty()) {
        dump.open(options.dumpPath, std::ios::binary | std::ios::trunc);
        if (!dump) {
            errors << options.dumpPath << ": cannot write the dump\n";
            return 1;
        }
    }

    Engine engine(BuildList::SceneBuilder(registry));
    engine.scenes().Activate(std::move(scene));
    // Worked out anew for each dump, because a scene load during the run can change the active
    // scene. A negative build index falls back to the scene argument as given.
    auto label = [&]() -> Json {
        const int index = engine.scene() ? engine.scene()->buildIndex() : -1;
        return index >= 0 ? Json(index) : Json(options.scene);
    };
    auto dumpNow = [&](int frames) {
        return engine.scene() ? DumpState(*engine.scene(), registry, label(), static_cast<std::uint64_t>(frames))
                              : Json();
    };

    HeadlessFrames frames(
        options.dt,
        [&](Engine& running, int frame) {
            Input::BeginFrame();
            if (script) script->BeforeFrame(frame, running, registry);
        },
        [&](int frame, float dt) { return script ? script->FrameTime(frame, dt) : dt; });
    FrameDriver driver(engine, frames);
    driver.Run(framesToRun, [&](int frame) {
        // With dumpEvery 10 and 25 frames, lines follow frames 10 and 20 and the last five add
        // none.
        if (dump.is_open() && options.dumpEvery > 0 && frame % options.dumpEvery == 0) {
            dump << dumpNow(frame).dump() << "\n";
        }
    });
    // Written before EndGame, so it shows the state before the behaviours react to losing focus.
    if (dump.is_open() && options.dumpEvery <= 0) dump << DumpText(dumpNow(driver.framesRun()));
    driver.EndGame();
    if (!dump.is_open()) return 0;
    // Closing flushes what is still buffered, so a write that fails only now, as on a full disk,
    // still gives exit code 1.
    dump.close();
    if (dump.fail()) {
        errors << options.dumpPath << ": cannot write the dump\n";
        return 1;
    }
    return 0;
}

}  // namespace engine
