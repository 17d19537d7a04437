// Input scripts, read and then played against an empty scene for the frames at both ends of the range an
// event may name, as `nightwake run --input` does. Any input must end in a script or its problem, and
// a script must play without a crash or a sanitizer report.

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/catalog/AllTypes.h"
#include "engine/app/Engine.h"
#include "engine/app/Session.h"
#include "engine/app/headless/InputScript.h"
#include "engine/content/BuildList.h"
#include "engine/registry/JsonFile.h"
#include "engine/scene/DebugLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<engine::Session> session = [] {
        engine::SessionSettings settings;
        settings.contentRoot = NIGHTWAKE_SOURCE_DIR "/content";
        settings.quietLog = true;
        return std::move(*engine::Session::Open(settings));
    }();
    const engine::TypeRegistry& registry = nightwake::RegisteredTypes();

    const engine::Result<engine::Json> text =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!text) return 0;
    const engine::Result<engine::InputScript> script = engine::InputScript::Parse(*text, "fuzz.json");
    if (!script) return 0;
    engine::Engine engine(engine::BuildList::SceneBuilder(registry));
    engine.scenes().Activate(std::make_unique<engine::Scene>("fuzz", -1));
    (void)script->Validate(*engine.scene(), registry);
    for (const int frame : {0, 1, 2, INT_MAX - 1, INT_MAX}) script->BeforeFrame(frame, engine, registry);
    engine.scenes().UnloadCurrent();
    engine::ClearDebugLogLines();
    return 0;
}
