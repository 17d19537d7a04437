#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine::gl {
namespace {

FogData::Mode FogModeOf(const RenderSettingsValues& settings) {
    if (!settings.fog) return FogData::Mode::None;
    switch (settings.fogMode) {
        case FogMode::Linear:
            return FogData::Mode::Linear;
        case FogMode::Exponential:
            return FogData::Mode::Exponential;
        case FogMode::ExponentialSquared:
            return FogData::Mode::ExponentialSquared;
    }
    return FogData::Mode::None;
}

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

}  // namespace

const Camera* SceneRenderer::ViewingCamera() {
    const Camera* viewing = nullptr;
    for (const Camera* camera : Camera::allCameras()) {
        if (!viewing || camera->depth >= viewing->depth) viewing = camera;
    }
    return viewing;
}

void SceneRenderer::GatherLights() {
    for (const Light* light : Light::allLights()) {
        const Transform& transform = light->transform();
        LightData data;
        data.directional = light->type == LightType::Directional;
        data.position = transform.position();
        data.direction = transform.forward();
        data.color = Rgb(light->color) * light->intensity;
        data.range = light->range;
        data.spotAngle = light->type == LightType::Spot ? light->spotAngle : 0.0f;
        frame_.lights.push_back(data);
    }
}

template <class R>
void SceneRenderer::GatherRenderers(const std::vector<R*>& renderers) {
    for (const R* renderer : renderers) {
        const Mat4 toWorld = renderer->transform().localToWorldMatrix();
        if (const Mesh* primitive = renderer->primitiveMesh()) {
            if (const GpuMesh* mesh = meshes_.Get(*primitive, nullptr)) {
                frame_.items.push_back(
                    {mesh, textures_.Get(renderer->textureFile), toWorld, renderer->color, renderer->bounds()});
                lastTriangleCount_ += mesh->triangleCount();
            }
        }
        if (renderer->model()) GatherModel(*renderer, toWorld);
    }
}

void SceneRenderer::GatherModel(const Renderer& renderer, const Mat4& toWorld) {
    const std::shared_ptr<const Model>& model = renderer.model();
    const Bounds bounds = renderer.bounds();
    for (const ModelPart& part : model->parts) {
        const GpuMesh* mesh = meshes_.Get(part.mesh, model);
        if (!mesh) continue;
        DrawItem item{mesh, textures_.Get(renderer.textureFile), renderer.PartToWorld(part), renderer.color, bounds};
        if (part.material >= 0) {
            const ModelMaterial& material = model->materials[static_cast<std::size_t>(part.material)];
            item.color = {item.color.r * material.baseColor.r, item.color.g * material.baseColor.g,
                          item.color.b * material.baseColor.b, item.color.a * material.baseColor.a};
            if (material.baseColorImage >= 0)
                item.texture = textures_.Get(model->images[static_cast<std::size_t>(material.baseColorImage)], model);
        }
        if (part.skin >= 0 && mesh->skinned()) {
            const ModelSkin& skin = model->skins[static_cast<std::size_t>(part.skin)];
            item.model = toWorld;
            item.firstJoint = static_cast<int>(frame_.joints.size());
            item.jointCount = static_cast<int>(skin.joints.size());
            frame_.joints.resize(frame_.joints.size() + skin.joints.size());
            renderer.JointMatrices(skin, &frame_.joints[static_cast<std::size_t>(item.firstJoint)]);
        }
        frame_.items.push_back(item);
        lastTriangleCount_ += mesh->triangleCount();
    }
}

void SceneRenderer::SortNearestFirst() {
    // Nearer surfaces first, so the depth test rejects what they hide before it is shaded.
    const Vec3 eye = frame_.cameraPosition;
    auto distance = [eye](const DrawItem& item) { return glm::length(Vec3(item.model[3]) - eye); };
    std::sort(frame_.items.begin(), frame_.items.end(),
              [&](const DrawItem& a, const DrawItem& b) { return distance(a) < distance(b); });
}

void SceneRenderer::Draw(int pixelWidth, int pixelHeight) {
    frame_.Clear();
    lastTriangleCount_ = 0;
    const RenderSettingsValues& settings = RenderSettings::active();
    frame_.ambient = Rgb(settings.ambientLight);
    frame_.fog = {FogModeOf(settings), settings.fogColor, settings.fogStartDistance, settings.fogEndDistance,
                  settings.fogDensity};
    // What lies beyond all geometry is lost in the fog, or dark without it.
    frame_.clearColor = settings.fog ? settings.fogColor : Color::Black();

    const Camera* camera = ViewingCamera();
    if (camera) {
        frame_.view = camera->viewMatrix();
        frame_.projection = camera->projectionMatrix();
        frame_.cameraPosition = camera->transform().position();
        GatherLights();
        GatherRenderers(MeshRenderer::allMeshRenderers());
        GatherRenderers(SkinnedMeshRenderer::allSkinnedMeshRenderers());
        SortNearestFirst();
    }
    renderer_.Draw(frame_, pixelWidth, pixelHeight);
    if (camera && DebugDraw::enabled) debugLines_.Draw(frame_.projection * frame_.view);
}

}  // namespace engine::gl
