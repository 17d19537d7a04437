/*
 * Setters behind a renderer's registered fields. Each returns an empty string on success or a
 * problem text, and a failed call leaves the renderer as it was.
 */
#include "engine/render/RendererType.h"

#include <filesystem>

#include "engine/render/ModelFile.h"

namespace engine {

std::string SetPrimitive(Renderer& renderer, std::string name) {
    if (!PrimitiveMesh(name)) {
        return "no primitive \"" + name +
               "\" (box, plane, sphere, capsule or cylinder; a model file goes in \"model\")";
    }
    renderer.mesh = std::move(name);
    return "";
}

std::string LoadRendererModel(Renderer& renderer, const AssetFile& file) {
    Result<std::shared_ptr<const Model>> model = LoadModelFile(file.path);
    if (!model) return model.problem();
    renderer.SetModel(std::move(*model), file.relative);
    return "";
}

std::string LoadRendererTexture(Renderer& renderer, const AssetFile& file) {
    if (!std::filesystem::is_regular_file(file.path)) return file.path.string() + ": no such texture file";
    // The relative path is what the "texture" property reads back; the full path is kept beside
    // it.
    renderer.texture = file.relative;
    renderer.textureFile = file.path;
    return "";
}

}  // namespace engine
