/*
 * Collects a RenderFrame from the live cameras, lights and renderers, then draws it through the
 * shadow, scene and post passes. Draw sets the frame's colour mode first, because the gathering
 * methods decode colours by it, then gathers lights and items, sorts them and chooses the shadow
 * views. The scene goes either straight to the window or through PostPass, and debug lines come
 * last. The mesh and texture caches, the frame's containers and the passes persist between calls.
 */
#include "engine/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/ShadowViews.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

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
    // Reached when fogMode holds a value outside the named modes.
    return FogData::Mode::None;
}

// The display gamma that linear colour is decoded from and shown with (see PostPass).
constexpr float kDisplayGamma = 2.0f;

Vec3 Rgb(Color color) {
    return {color.r, color.g, color.b};
}

// Squares each colour channel, so 0.5 becomes 0.25, and leaves alpha alone. PostPass shows the
// result with a square root, so this exponent and that shader must change together.
Color Linear(Color color) {
    return {std::pow(color.r, kDisplayGamma), std::pow(color.g, kDisplayGamma),
            std::pow(color.b, kDisplayGamma), color.a};
}

// Whether the post pass changes the picture: otherwise the scene is drawn straight into the window.
bool NeedsPostPass(const RenderSettingsValues& settings, float scale) {
    // A vignette or grain that is switched on with an intensity of 0 does not count, which spares
    // the extra pass.
    return scale < 1.0f || settings.toneMapping || settings.gammaCorrection || settings.brightness != 1.0f ||
           (settings.vignette && settings.vignetteIntensity > 0.0f) ||
           (settings.filmGrain && settings.grainIntensity > 0.0f);
}

}  // namespace

const Camera* SceneRenderer::ViewingCamera() {
    const Camera* viewing = nullptr;
    for (const Camera* camera : Camera::allCameras()) {
        // The highest depth wins, and >= lets the later camera in the list win a tie. The result
        // is null when there are no cameras.
        if (!viewing || camera->depth >= viewing->depth) viewing = camera;
    }
    return viewing;
}

void SceneRenderer::GatherLights(const Frustum& view) {
    for (const Light* light : Light::allLights()) {
        const Transform& transform = light->transform();
        LightData data;
        data.directional = light->type == LightType::Directional;
        data.position = transform.position();
        // A light whose reach lies outside the view lights nothing seen.
        if (!data.directional && !view.IntersectsSphere(data.position, light->range)) continue;
        data.direction = transform.forward();
        // The colour is decoded before the intensity is applied, so intensity scales linear light:
        // 0.5 at intensity 2 gives 0.25 * 2 = 0.5, whereas decoding the product would give 1.
        data.color = Rgb(frame_.linearColour ? Linear(light->color) : light->color) * light->intensity;
        data.range = light->range;
        // Zero marks a light without a cone, so point and directional lights both carry it.
        data.spotAngle = light->type == LightType::Spot ? light->spotAngle : 0.0f;
        data.shadows = light->shadows;
        frame_.lights.push_back(data);
    }
}

// Shared by the two renderer types. A renderer may supply a primitive mesh, a model or both, and
// each adds its own items.
template <class R>
void SceneRenderer::GatherRenderers(const std::vector<R*>& renderers, const Frustum& view) {
    for (const R* renderer : renderers) {
        const Mat4 toWorld = renderer->transform().localToWorldMatrix();
        if (const Mesh* primitive = renderer->primitiveMesh()) {
            if (const GpuMesh* mesh = meshes_.Get(*primitive, nullptr)) {
                const Bounds bounds = renderer->bounds();
                const bool inView = view.Intersects(bounds);
                // Items outside the view are kept, since they can still cast shadows into it. The
                // values follow the field order of DrawItem, so reordering that struct breaks this
                // line.
                frame_.items.push_back(
                    {mesh, textures_.Get(renderer->textureFile), toWorld, FrameColour(renderer->color), bounds, inView});
                // Compiled in just for renderer types that have this member; the others keep the
                // default of 0, which means the mesh's own texture coordinates.
                if constexpr (requires { renderer->textureWorldSize; })
                    frame_.items.back().textureWorldSize = renderer->textureWorldSize;
                if (inView) lastTriangleCount_ += mesh->triangleCount();
            }
        }
        if (renderer->model()) GatherModel(*renderer, toWorld, view);
    }
}

void SceneRenderer::GatherModel(const Renderer& renderer, const Mat4& toWorld, const Frustum& view) {
    const std::shared_ptr<const Model>& model = renderer.model();
    // One box and one view test serve the whole model, so its parts count as in view or out of
    // view together.
    const Bounds bounds = renderer.bounds();
    const bool inView = view.Intersects(bounds);
    for (const ModelPart& part : model->parts) {
        // Passing the model as owner keeps the part's address from being reused while the cache
        // holds an entry under it.
        const GpuMesh* mesh = meshes_.Get(part.mesh, model);
        if (!mesh) continue;
        DrawItem item{mesh, textures_.Get(renderer.textureFile), renderer.PartToWorld(part), FrameColour(renderer.color),
                      bounds, inView};
        // A part without a material keeps the renderer's own colour and texture.
        if (part.material >= 0) SetMaterial(renderer.color, model, model->materials[static_cast<std::size_t>(part.material)], item);
        if (part.skin >= 0 && mesh->skinned()) {
            const ModelSkin& skin = model->skins[static_cast<std::size_t>(part.skin)];
            // The joint matrices place the vertices, but SortNearestFirst still reads the position
            // from this matrix.
            item.model = toWorld;
            // Stored as an index because the resize below may move the array. Two skinned items
            // with 20 and 30 joints get firstJoint 0 and 20, and the array ends at 50 matrices.
            item.firstJoint = static_cast<int>(frame_.joints.size());
            item.jointCount = static_cast<int>(skin.joints.size());
            frame_.joints.resize(frame_.joints.size() + skin.joints.size());
            renderer.JointMatrices(skin, &frame_.joints[static_cast<std::size_t>(item.firstJoint)]);
        }
        frame_.items.push_back(item);
        if (inView) lastTriangleCount_ += mesh->triangleCount();
    }
}

void SceneRenderer::SetMaterial(const Color& tint, const std::shared_ptr<const Model>& model,
                                const ModelMaterial& material, DrawItem& item) {
    auto image = [&](int index) {
        return index >= 0 ? textures_.Get(model->images[static_cast<std::size_t>(index)]) : nullptr;
    };
    const Color base = material.baseColor;
    // The tint multiplies the material colour before decoding. The order makes no difference to
    // the result, as the square of a product is the product of the squares.
    item.color = FrameColour({tint.r * base.r, tint.g * base.g, tint.b * base.b, tint.a * base.a});
    // Without a base colour image, the texture taken from the renderer's file stays in place.
    if (material.baseColorImage >= 0) item.texture = image(material.baseColorImage);
    item.doubleSided = material.doubleSided;
    item.mapped = material.HasSurfaceMaps();
    if (!item.mapped) return;
    const Color glow = FrameColour({material.emissive.r, material.emissive.g, material.emissive.b, 1.0f});
    // Filled in the field order of SurfaceMaps. An image index below 0 becomes a null texture,
    // while its factors are still passed on.
    item.maps = {image(material.normalImage), image(material.metallicRoughnessImage), image(material.emissiveImage),
                 material.normalScale, material.metallic, material.roughness, Rgb(glow)};
}

// A material colour as the frame's shader takes it: decoded from the display's gamma when it lights in
// linear colour.
Color SceneRenderer::FrameColour(const Color& color) const { return frame_.linearColour ? Linear(color) : color; }

void SceneRenderer::SortNearestFirst() {
    // Nearer surfaces first, so the depth test rejects what they hide before it is shaded.
    const Vec3 eye = frame_.cameraPosition;
    // Column 3 of the matrix is the item's origin, so the order is approximate for large meshes;
    // the depth test still decides which surface shows.
    auto distance = [eye](const DrawItem& item) { return glm::length(Vec3(item.model[3]) - eye); };
    std::sort(frame_.items.begin(), frame_.items.end(),
              [&](const DrawItem& a, const DrawItem& b) { return distance(a) < distance(b); });
}

float SceneRenderer::AdaptRenderScale(float frameSeconds) {
    // Draw merely reads the governor's scale, so an adaptive scale changes through this call.
    return governor_.Update(frameSeconds, RenderSettings::active());
}

void SceneRenderer::Draw(int pixelWidth, int pixelHeight) {
    // Empties the lists but keeps the view, projection and camera position, which hold the
    // previous frame's values if no camera is found below.
    frame_.Clear();
    lastTriangleCount_ = 0;
    const RenderSettingsValues& settings = RenderSettings::active();
    const float scale = settings.adaptiveRenderScale
                            ? governor_.scale()
                            : std::clamp(settings.renderScale, RenderScaleGovernor::kLowestScale, 1.0f);
    const bool post = NeedsPostPass(settings, scale);
    const int shadowResolution =
        std::clamp(settings.shadowResolution, ShadowPass::kMinResolution, ShadowPass::kMaxResolution);
    frame_.encodedForPost = post;
    // Must be set before any gathering, since GatherLights and FrameColour read it to decide
    // whether to decode.
    frame_.linearColour = settings.gammaCorrection;
    auto colour = [&](Color c) { return frame_.linearColour ? Linear(c) : c; };
    frame_.ambient = Rgb(colour(settings.ambientLight));
    frame_.fog = {FogModeOf(settings), colour(settings.fogColor), settings.fogStartDistance,
                  settings.fogEndDistance, settings.fogDensity};
    // What lies beyond all geometry is lost in the fog, or dark without it.
    frame_.clearColor = settings.fog ? frame_.fog.color : Color::Black();

    const Camera* camera = ViewingCamera();
    // Without a camera nothing is gathered, yet the passes below still run on an empty frame with
    // its clear colour.
    if (camera) {
        frame_.view = camera->viewMatrix();
        frame_.projection = camera->projectionMatrix();
        frame_.cameraPosition = camera->transform().position();
        // Built from projection times view, so its planes are in world space and can be tested
        // against world positions and bounds.
        const Frustum view(frame_.projection * frame_.view);
        GatherLights(view);
        GatherRenderers(MeshRenderer::allMeshRenderers(), view);
        GatherRenderers(SkinnedMeshRenderer::allSkinnedMeshRenderers(), view);
        SortNearestFirst();
        // Runs after gathering because it works on the frame's contents; the shadow count it
        // leaves decides below whether a shadow pass is created.
        ChooseShadowViews(frame_, view, {shadowResolution, settings.shadowDistance});
    }
    // The shadow and post passes are made the first time a frame needs them.
    if (frame_.shadowCount > 0 && !shadows_) shadows_ = std::make_unique<ShadowPass>();
    // Once created, the pass is called every frame, even when the shadow count is 0.
    if (shadows_) shadows_->Draw(frame_, shadowResolution);

    if (post) {
        if (!post_) post_ = std::make_unique<PostPass>();
        // Rounded to the nearest pixel: 1366 at a scale of 0.75 is 1024.5 and becomes 1025.
        const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelWidth) * scale)));
        const int height =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) * scale)));
        // Binds the offscreen target, so it has to come before the scene is drawn.
        post_->BeginScene(width, height);
        renderer_.Draw(frame_, width, height);
        PostEffects effects;
        effects.brightness = settings.brightness;
        effects.toneMapping = settings.toneMapping;
        effects.gamma = settings.gammaCorrection;
        // A disabled effect is passed as 0, which the shader treats as no effect.
        effects.vignette = settings.vignette ? settings.vignetteIntensity : 0.0f;
        effects.grain = settings.filmGrain ? settings.grainIntensity : 0.0f;
        effects.grainSeed = static_cast<std::uint32_t>(Time::frameCount());
        post_->Show(effects, pixelWidth, pixelHeight);
    } else {
        renderer_.Draw(frame_, pixelWidth, pixelHeight);
    }
    // Without the post pass the scene fills the window at full size, so the scale reported is 1.
    lastScale_ = post ? scale : 1.0f;
    // Drawn after Show has bound the window again, so the lines have full resolution and escape
    // tone mapping, vignette and grain.
    if (camera && DebugDraw::enabled) debugLines_.Draw(frame_.projection * frame_.view);
}

}  // namespace engine::gl
