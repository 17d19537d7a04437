#pragma once
// The scenes of the game in build order (0 menu, 1 game, 2 lose, 3 win), listed in `build.json` of the
// content folder: {"scenes": ["scenes/menu.json", "scenes/game.json", ...]}.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Result.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class TypeRegistry;

class BuildList {
public:
    // The scene file of `buildIndex` as listed (a path relative to the content folder), or the problem
    // when the list cannot be read or has no such entry.
    static Result<std::string> SceneEntry(int buildIndex);

    // Whether `file` is one of the listed scenes (the same file, however the path is written).
    static bool Lists(const std::filesystem::path& file);

    // The SceneManager builder that loads scenes by build index from their files. A scene that cannot be
    // loaded logs one line per problem and gives nothing (the current scene stays).
    static SceneManager::Builder SceneBuilder(const TypeRegistry& registry);

    // The scene of `buildIndex`, built (lifecycle not started), or nullptr after logging why.
    static std::unique_ptr<Scene> Build(const TypeRegistry& registry, int buildIndex);
};

}  // namespace engine
