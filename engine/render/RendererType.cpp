#include "engine/render/RendererType.h"

#include <filesystem>

#include "engine/render/ObjLoader.h"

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
    std::string problem;
    renderer.model = LoadObjModel(file.path, problem);
    renderer.modelPath = renderer.model ? file.relative : std::string();
    return problem;
}

std::string LoadRendererTexture(Renderer& renderer, const AssetFile& file) {
    if (!std::filesystem::is_regular_file(file.path)) return file.path.string() + ": no such texture file";
    renderer.texture = file.relative;
    renderer.textureFile = file.path;
    return "";
}

}  // namespace engine
