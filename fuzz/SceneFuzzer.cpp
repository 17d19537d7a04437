// Scene files and the templates they name, read and checked as `nightwake check` does, with every type of
// the game registered and the shipped content folder's templates to expand. Any input must end in a
// scene or its problems: a crash, a sanitizer report, a hang or a run out of memory is a fault.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/catalog/AllTypes.h"
#include "engine/app/Session.h"
#include "engine/content/SceneChecker.h"
#include "engine/registry/JsonFile.h"
#include "engine/scene/DebugLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<engine::Session> session = [] {
        engine::SessionSettings settings;
        settings.contentRoot = NIGHTWAKE_SOURCE_DIR "/content";
        settings.quietLog = true;
        return std::move(*engine::Session::Open(settings));
    }();
    static const engine::SceneChecker checker(nightwake::RegisteredTypes(), {"continue"});

    const engine::Result<engine::Json> scene =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (scene) (void)checker.CheckJson(*scene, "fuzz.json");
    engine::ClearDebugLogLines();
    return 0;
}
