/*
 * Interprets the scene a user names: one to five digits are a build index, anything else is a path
 * to a scene file.
 */
#include "engine/content/SceneArgument.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/content/BuildList.h"
#include "engine/content/SceneLoader.h"
#include "engine/registry/ContentPath.h"

namespace engine {
namespace {

std::optional<int> BuildIndexOf(const std::string& scene) {
    // The length limit keeps stoi within int: "99999" is an index, "100000" is taken as a path.
    const bool digits =
        !scene.empty() && scene.size() < 6 &&
        std::all_of(scene.begin(), scene.end(), [](unsigned char c) { return std::isdigit(c); });
    return digits ? std::optional<int>(std::stoi(scene)) : std::nullopt;
}

}  // namespace

// The option wins over the environment variable, and that over the folder found above a scene
// file. An empty result means that no folder was chosen here.
std::filesystem::path ContentFolderFor(const std::string& scene, const std::string& contentOption) {
    if (!contentOption.empty()) return contentOption;
    if (const char* fromEnvironment = std::getenv("NIGHTWAKE_CONTENT"); fromEnvironment && *fromEnvironment) {
        return {};
    }
    if (scene.empty() || BuildIndexOf(scene)) return {};
    return ContentFolderAbove(scene).value_or(std::filesystem::path());
}

std::unique_ptr<Scene> BuildSceneArgument(const std::string& scene, const TypeRegistry& registry,
                                          std::ostream& errors) {
    if (const std::optional<int> buildIndex = BuildIndexOf(scene)) {
        std::unique_ptr<Scene> built = BuildList::Build(registry, *buildIndex);  // logs its problems
        // The details went to the debug log; this stream gets just the summary.
        if (!built) errors << "scene " << *buildIndex << " cannot be loaded\n";
        return built;
    }
    std::vector<SceneProblem> problems;
    // A scene loaded by path has no place in the build list, so it gets -1, which SceneEntry never
    // accepts.
    std::unique_ptr<Scene> built = SceneLoader(registry).Load(scene, scene, -1, problems);
    for (const SceneProblem& problem : problems) errors << problem.ToString() << "\n";
    return built;
}

}  // namespace engine
