#include "engine/app/headless/HeadlessRun.h"

#include <fstream>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/HeadlessLoop.h"
#include "engine/app/headless/InputScript.h"
#include "engine/content/BuildList.h"
#include "engine/content/SceneArgument.h"
#include "engine/content/StateDump.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"

namespace engine {

int RunHeadless(const HeadlessRunOptions& options, const TypeRegistry& registry, std::ostream& errors) {
    Time::ResetAll();
    Random::InitState(options.seed);
    Screen::SetSize(options.screenWidth, options.screenHeight);
    Input::Reset();
    Application::ClearQuitRequest();
    ClearDebugLogLines();

    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        std::string problem;
        script = InputScript::Read(options.inputScript, problem);
        if (!script) {
            errors << problem << "\n";
            return 1;
        }
    }

    std::unique_ptr<Scene> scene = BuildSceneArgument(options.scene, registry, errors);
    if (!scene) return 1;

    if (script) {
        const std::vector<std::string> problems = script->Validate(*scene, registry);
        for (const std::string& problem : problems) errors << problem << "\n";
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
    auto label = [&]() -> Json {
        const int index = engine.scene() ? engine.scene()->buildIndex() : -1;
        return index >= 0 ? Json(index) : Json(options.scene);
    };
    auto dumpNow = [&](std::uint64_t frames) {
        return engine.scene() ? DumpState(*engine.scene(), registry, label(), frames) : Json();
    };

    int frame = 0;
    while (frame < options.frames && !Application::quitRequested()) {
        RunFrames(engine, 1, options.dt, [&](int) {
            Input::BeginFrame();
            if (script) script->BeforeFrame(frame, engine, registry);
        });
        ++frame;
        if (dump.is_open() && options.dumpEvery > 0 && frame % options.dumpEvery == 0) {
            dump << dumpNow(static_cast<std::uint64_t>(frame)).dump() << "\n";
        }
    }
    if (dump.is_open() && options.dumpEvery <= 0)
        dump << DumpText(dumpNow(static_cast<std::uint64_t>(frame)));
    if (!dump.is_open()) return 0;
    dump.close();
    if (dump.fail()) {
        errors << options.dumpPath << ": cannot write the dump\n";
        return 1;
    }
    return 0;
}

}  // namespace engine
