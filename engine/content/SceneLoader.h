#pragma once
// Builds a Scene from a scene file: objects and their components in file order (templates expanded),
// then every field, once all objects exist so that references can name any of them. Nothing of the
// lifecycle runs here: SceneManager::Activate starts it.
//
// A scene file is {"objects": [object, ...]}; an object is
//   {"name": "Door", "tag": "Untagged", "active": true, "position": [x, y, z], "rotation": [x, y, z]
//    (Euler degrees), "scale": [x, y, z], "template": "door", "components": [{"type": "OpenDoor",
//    "saveId": "d1", ...}], "children": [object, ...]}
// with positions, rotations and scales relative to the parent.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneProblem.h"
#include "engine/registry/ValueCodec.h"
#include "engine/scene/Scene.h"

namespace engine {

class TypeRegistry;

class SceneLoader {
public:
    explicit SceneLoader(const TypeRegistry& registry) : registry_(registry) {}

    // What a build gave: the scene as far as it could be built, and everything wrong with the file.
    struct Build {
        std::unique_ptr<Scene> scene;
        std::vector<SceneProblem> problems;
    };

    // Builds the file at `file` (named `displayName` in problems: the path as the user gave it).
    Build BuildFile(const std::filesystem::path& file, const std::string& displayName, int buildIndex) const;
    // Builds from an already parsed scene file.
    Build BuildJson(const Json& sceneFile, const std::string& displayName, int buildIndex) const;

    // The built scene, or nullptr when anything is wrong (nothing half-loaded survives); every problem
    // is appended to `problems`.
    std::unique_ptr<Scene> Load(const std::filesystem::path& file, const std::string& displayName,
                                int buildIndex, std::vector<SceneProblem>& problems) const;

private:
    const TypeRegistry& registry_;
};

}  // namespace engine
