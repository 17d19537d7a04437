/*
 * Finds scenes by their position in the content folder's build.json and loads them. SceneEntry
 * reads the list from disk on every call, so edits to it take effect at once, and both Lists and
 * Build go through it. SceneBuilder wraps Build for the scene manager.
 */
#include "engine/content/BuildList.h"

#include <filesystem>
#include <optional>

#include "engine/content/SceneLoader.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/JsonFile.h"
#include "engine/scene/DebugLog.h"

namespace engine {

Result<std::string> BuildList::SceneEntry(int buildIndex) {
    const std::filesystem::path listFile = ContentRoot() / "build.json";
    // A list that is not there gives the form it should have; one that is there but unreadable, why.
    const Result<Json> read = ReadJsonFile(listFile, "build list");
    // Passing an error code keeps exists() from throwing; if the test itself fails, the message
    // about the expected form is given.
    std::error_code error;
    if (!read && std::filesystem::exists(listFile, error))
        return Problem{listFile.string() + ": " + read.problem()};
    // A list that could not be read becomes null, which fails the shape test below just as a
    // wrongly formed list does.
    const Json list = read ? *read : Json();
    const Json* scenes = list.is_object() && list.contains("scenes") ? &list["scenes"] : nullptr;
    if (!scenes || !scenes->is_array()) {
        return Problem{listFile.string() + ": expected {\"scenes\": [\"scenes/menu.json\", ...]}"};
    }
    // The negative test comes before the cast, which would turn -1 into a huge index. An entry
    // that is not a string counts as missing.
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= scenes->size() ||
        !(*scenes)[static_cast<std::size_t>(buildIndex)].is_string()) {
        return Problem{listFile.string() + ": no scene with build index " + std::to_string(buildIndex)};
    }
    return (*scenes)[static_cast<std::size_t>(buildIndex)].get<std::string>();
}

// Tries indices from 0 until SceneEntry gives a problem, which ends the search at the end of the
// list or at once when there is none.
bool BuildList::Lists(const std::filesystem::path& file) {
    std::error_code error;
    // Resolves links and dot segments without requiring that the file exists, so different
    // spellings compare equal.
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(file, error);
    if (error) return false;
    for (int buildIndex = 0;; ++buildIndex) {
        const Result<std::string> entry = SceneEntry(buildIndex);
        if (!entry) return false;
        const std::optional<std::filesystem::path> listed = ContentPath(*entry);
        // An entry that ContentPath refuses is passed over, and the search goes on.
        if (listed && std::filesystem::weakly_canonical(*listed, error) == wanted && !error) return true;
    }
}

std::unique_ptr<Scene> BuildList::Build(const TypeRegistry& registry, int buildIndex) {
    const Result<std::string> entry = SceneEntry(buildIndex);
    if (!entry) {
        DebugLog(entry.problem());
        return nullptr;
    }
    std::string problem;
    const std::optional<std::filesystem::path> file = ContentPath(*entry, &problem);
    if (!file) {
        DebugLog(*entry + ": " + problem);
        return nullptr;
    }
    std::error_code error;
    if (!std::filesystem::exists(*file, error)) {
        DebugLog(*entry + ": no such scene file in the content folder " + ContentRoot().string());
        return nullptr;
    }
    std::vector<SceneProblem> problems;
    std::unique_ptr<Scene> scene = SceneLoader(registry).Load(*file, *entry, buildIndex, problems);
    // Logged whether or not the loader gave a scene.
    for (const SceneProblem& each : problems) DebugLog(each.ToString());
    return scene;
}

SceneManager::Builder BuildList::SceneBuilder(const TypeRegistry& registry) {
    // The builder holds a reference, so the registry must outlive it.
    return [&registry](int buildIndex) { return Build(registry, buildIndex); };
}

}  // namespace engine
