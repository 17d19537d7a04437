#pragma once
// The scene a command line names: a build index ("1") or the path of a scene file.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class TypeRegistry;

// The content folder a command plays `scene` with: `contentOption` (--content) when given, else none when
// $NIGHTWAKE_CONTENT is set (ContentRoot reads it), else the nearest folder holding build.json above a
// scene file, else none (ContentRoot's search: beside the executable, then ./content). A scene from a
// level folder of its own so finds its templates and sounds without --content.
std::filesystem::path ContentFolderFor(const std::string& scene, const std::string& contentOption);

// The scene built (lifecycle not started), or nullptr after writing to `errors` why it cannot be.
std::unique_ptr<Scene> BuildSceneArgument(const std::string& scene, const TypeRegistry& registry,
                                          std::ostream& errors);

}  // namespace engine
