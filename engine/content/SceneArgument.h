#pragma once
// The scene a command line names: a build index ("1") or the path of a scene file.

#include <memory>
#include <ostream>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

class TypeRegistry;

// The scene built (lifecycle not started), or nullptr after writing to `errors` why it cannot be.
std::unique_ptr<Scene> BuildSceneArgument(const std::string& scene, const TypeRegistry& registry,
                                          std::ostream& errors);

}  // namespace engine
