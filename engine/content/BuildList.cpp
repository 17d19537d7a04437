#include "engine/content/BuildList.h"

#include <fstream>

#include "engine/content/SceneLoader.h"
#include "engine/registry/ContentPath.h"
#include "engine/scene/DebugLog.h"

namespace engine {

std::optional<std::string> BuildList::SceneEntry(int buildIndex, std::string& problem) {
    const std::filesystem::path listFile = ContentRoot() / "build.json";
    std::ifstream in(listFile);
    const Json list = in ? Json::parse(in, nullptr, false) : Json();
    const Json* scenes = list.is_object() && list.contains("scenes") ? &list["scenes"] : nullptr;
    if (!scenes || !scenes->is_array()) {
        problem = listFile.string() + ": expected {\"scenes\": [\"scenes/menu.json\", ...]}";
        return std::nullopt;
    }
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes->size() ||
        !(*scenes)[static_cast<std::size_t>(buildIndex)].is_string()) {
        problem = listFile.string() + ": no scene with build index " + std::to_string(buildIndex);
        return std::nullopt;
    }
    return (*scenes)[static_cast<std::size_t>(buildIndex)].get<std::string>();
}

std::unique_ptr<Scene> BuildList::Build(const TypeRegistry& registry, int buildIndex) {
    std::string problem;
    std::optional<std::string> entry = SceneEntry(buildIndex, problem);
    std::optional<std::filesystem::path> file = entry ? ContentPath(*entry, &problem) : std::nullopt;
    if (!file) {
        DebugLog(entry ? *entry + ": " + problem : problem);
        return nullptr;
    }
    std::vector<SceneProblem> problems;
    std::unique_ptr<Scene> scene = SceneLoader(registry).Load(*file, *entry, buildIndex, problems);
    for (const SceneProblem& each : problems) DebugLog(each.ToString());
    return scene;
}

SceneManager::Builder BuildList::SceneBuilder(const TypeRegistry& registry) {
    return [&registry](int buildIndex) { return Build(registry, buildIndex); };
}

}  // namespace engine
