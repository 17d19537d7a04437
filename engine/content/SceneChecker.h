#pragma once
// Checks scene files without running them: everything the loader refuses (unknown types and fields,
// values of the wrong type, dangling references, empty required references, missing companion
// components, missing templates, assets that are missing or outside the content folder), and save-key
// collisions: two objects whose registered save keys (key fields, or the object's name for
// types that use it) are equal, or a save key equal to a fixed key of the save store. A fixed key that
// the game means one object's name to meet (a record written under a fixed key that a scene object
// reads as its own) may be that one object's name.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/SceneLoader.h"
#include "engine/content/SceneProblem.h"

namespace engine {

class TypeRegistry;

class SceneChecker {
public:
    // `fixedKeys`: the keys the game writes under fixed names (the engine knows none of its own).
    // `nameSharedKeys`: those of them that one object name may equal on purpose.
    SceneChecker(const TypeRegistry& registry, std::vector<std::string> fixedKeys,
                 std::vector<std::string> nameSharedKeys = {})
        : registry_(registry), fixedKeys_(std::move(fixedKeys)), nameSharedKeys_(std::move(nameSharedKeys)) {}

    // What a check looked at, added to by each file checked.
    struct Counts {
        std::size_t objects = 0;
        std::size_t components = 0;
    };

    // Every problem of the file, in file order; none when it is clean. `counts`, when given, gains the
    // objects and components of the file as built.
    std::vector<SceneProblem> Check(const std::filesystem::path& file, const std::string& displayName,
                                    Counts* counts = nullptr) const;
    std::vector<SceneProblem> CheckJson(const Json& sceneFile, const std::string& displayName) const;

private:
    std::vector<SceneProblem> CheckBuild(SceneLoader::Build build, const std::string& displayName,
                                         Counts* counts) const;

    const TypeRegistry& registry_;
    std::vector<std::string> fixedKeys_;
    std::vector<std::string> nameSharedKeys_;
};

}  // namespace engine
