#include "engine/render/ModelFile.h"

#include <map>
#include <string>
#include <system_error>

#include "engine/base/FileRead.h"
#include "engine/registry/ContentPath.h"
#include "engine/render/ObjLoader.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<const Model>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Model>> models;
    return models;
}

Result<std::shared_ptr<const Model>> LoadObj(const std::filesystem::path& file) {
    std::string problem;
    const std::shared_ptr<const Mesh> mesh = LoadObjModel(file, problem);
    if (!mesh) return Problem{problem};
    auto model = std::make_shared<Model>();
    model->parts.push_back({*mesh, -1, -1, -1, {}, {}});
    model->bounds = mesh->bounds;
    return std::shared_ptr<const Model>(std::move(model));
}

Result<std::shared_ptr<const Model>> LoadGltf(const std::filesystem::path& file) {
    const Result<std::string> bytes = ReadWholeFile(file, "model file", kMaxAssetFileBytes);
    if (!bytes) return Problem{file.string() + ": " + bytes.problem()};
    // Side files may come from anywhere in the content folder (models share its textures), but never
    // from outside it; a model outside the content folder keeps to its own folder.
    // Both made absolute first: a content folder given relative to the working folder still holds a model
    // whose path came absolute.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(file, error).parent_path();
    const std::filesystem::path content = std::filesystem::absolute(ContentRoot(), error).lexically_normal();
    const std::filesystem::path inContent = folder.lexically_normal().lexically_relative(content);
    const bool insideContent = !inContent.empty() && *inContent.begin() != "..";
    Result<std::shared_ptr<const Model>> model = ParseGltf(*bytes, folder, insideContent ? content : folder);
    if (!model) return Problem{file.string() + ": " + model.problem()};
    return model;
}

}  // namespace

Result<std::shared_ptr<const Model>> LoadModelFile(const std::filesystem::path& file) {
    const std::string key = file.lexically_normal().string();
    if (auto cached = Cache().find(key); cached != Cache().end()) return cached->second;
    const std::string extension = file.extension().string();
    Result<std::shared_ptr<const Model>> model =
        extension == ".obj" ? LoadObj(file)
        : extension == ".glb" || extension == ".gltf"
            ? LoadGltf(file)
            : Result<std::shared_ptr<const Model>>(
                  Problem{file.string() + ": not a model file (.glb, .gltf or .obj)"});
    if (model) Cache().emplace(key, *model);
    return model;
}

}  // namespace engine
