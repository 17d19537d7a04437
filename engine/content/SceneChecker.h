#pragma once
// Checks scene files without running them: everything the loader refuses (unknown types and fields,
// values of the wrong type, dangling references, empty required references, missing companion
// components, missing templates, assets that are missing or outside the content folder), save keys
// (key fields, or the object's name for types that use it) that are empty, equal to another object's or
// equal to a fixed key of the save store, and components that must not be in the scenes the game ships.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "engine/content/SceneProblem.h"

namespace engine {

class TypeRegistry;

class SceneChecker {
public:
    // A component type that may be in a scene under work but not in one the game ships, and why.
    struct ShippedRefusal {
        std::string type;
        std::string reason;
    };

    // `fixedKeys`: the keys the game writes under fixed names (the engine knows none of its own).
    SceneChecker(const TypeRegistry& registry, std::vector<std::string> fixedKeys,
                 std::vector<ShippedRefusal> shippedRefusals = {})
        : registry_(registry),
          fixedKeys_(std::move(fixedKeys)),
          shippedRefusals_(std::move(shippedRefusals)) {}

    // Lets `typeName` components keep their save key under the fixed key `key`, by their object's name: the
    // game means the two to meet there (the scare that restores a release the monster stores).
    void ShareFixedKey(std::string key, std::string typeName) {
        sharedFixedKeys_.push_back({std::move(key), std::move(typeName)});
    }

    // What a check looked at, added to by each file checked.
    struct Counts {
        std::size_t objects = 0;
        std::size_t components = 0;
    };

    // Every problem of the file, in file order; none when it is clean. `counts`, when given, gains the
    // objects and components of the file as built. `shipped`: the file is one of the game's scenes, so
    // the shipped refusals apply.
    std::vector<SceneProblem> Check(const std::filesystem::path& file, const std::string& displayName,
                                    Counts* counts = nullptr, bool shipped = false) const;
    std::vector<SceneProblem> CheckJson(const Json& sceneFile, const std::string& displayName,
                                        bool shipped = false) const;

private:
    std::vector<SceneProblem> CheckBuild(SceneLoader::Build build, const std::string& displayName,
                                         Counts* counts, bool shipped) const;

    const TypeRegistry& registry_;
    std::vector<std::string> fixedKeys_;
    std::vector<ShippedRefusal> shippedRefusals_;
    std::vector<std::pair<std::string, std::string>> sharedFixedKeys_;  // key, type name
};

}  // namespace engine
