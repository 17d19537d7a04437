#include "engine/render/RenderTypes.h"

#include <filesystem>

#include "engine/registry/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

std::string LoadModel(Renderer& renderer, const AssetFile& file) {
    std::string problem;
    renderer.model = LoadObjModel(file.path, problem);
    renderer.modelPath = renderer.model ? file.relative : std::string();
    return problem;
}

std::string LoadTexture(Renderer& renderer, const AssetFile& file) {
    if (!std::filesystem::is_regular_file(file.path)) return file.path.string() + ": no such texture file";
    renderer.texture = file.relative;
    renderer.textureFile = file.path;
    return "";
}

template <class T>
void AddRendererFields(TypeBuilder<T>& type) {
    type.Property(
            "mesh", [](const T& r) { return r.mesh; },
            [](T& r, std::string name) { r.mesh = std::move(name); })
        .Field("color", &Renderer::color)
        .Asset(
            "model", [](const T& r) { return r.modelPath; }, LoadModel)
        .Asset(
            "texture", [](const T& r) { return r.texture; }, LoadTexture);
}

}  // namespace

void RegisterRenderTypes(TypeRegistry& registry) {
    // "type" names the component in scene files, so the kind of light is "lightType" there.
    registry.Add<Light>("Light")
        .Enum(
            "lightType", &Light::type,
            {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);

    registry.Add<RenderSettings>("RenderSettings")
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("fog", &RenderSettings::fog)
        .Enum("fogMode", &RenderSettings::fogMode,
              {{"Linear", FogMode::Linear},
               {"Exponential", FogMode::Exponential},
               {"ExponentialSquared", FogMode::ExponentialSquared}})
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Static("ambientLight", &RenderSettings::active().ambientLight)
        .Static("fog", &RenderSettings::active().fog);

    auto meshRenderer = registry.Add<MeshRenderer>("MeshRenderer");
    AddRendererFields(meshRenderer);
    auto skinned = registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    AddRendererFields(skinned);
    skinned.ReadOnly("isVisible", &SkinnedMeshRenderer::isVisible);

    registry.Add<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Property("parameters", &Animator::boolParameters, &Animator::SetBoolParameters);
}

}  // namespace engine
