#pragma once
// Model files a renderer draws: glTF 2.0 (".glb", ".gltf", with side files such as "../textures/wood.png"
// inside the content folder, or inside the model's own folder for a model outside it) and Wavefront OBJ (".obj", one mesh drawn at the renderer's own object). Each file is read once and shared.

#include <filesystem>
#include <memory>

#include "engine/base/Result.h"
#include "engine/render/Model.h"

namespace engine {

// The model in `file`; the problem names the file and what is wrong with it. Never throws.
Result<std::shared_ptr<const Model>> LoadModelFile(const std::filesystem::path& file);

// glTF alone, for the loader's tests and fuzzing: the model in `bytes` (a .glb or .gltf file's contents),
// side files resolved from `folder` and refused when they lead out of `sideFileRoot`. The problem does not
// name the file.
Result<std::shared_ptr<const Model>> ParseGltf(const std::string& bytes, const std::filesystem::path& folder,
                                               const std::filesystem::path& sideFileRoot);

}  // namespace engine
