#pragma once
// Draws what the scene shows: the enabled mesh and skinned renderers of active objects, lit by the
// enabled lights and the render settings' ambient colour and fog, from the enabled camera of highest
// depth (the one drawn last, so the one seen). A frame: gather the lights that reach into the view and
// the meshes (those outside the view only cast shadows), nearest first; draw the shadow maps; draw the
// lit scene, into the post pass's target at the render scale when a post effect or a scale below 1 is
// set, else straight into the window; show the target through the post pass. Meshes and textures are
// uploaded once; the per-frame lists are reused, so a steady frame allocates nothing. While DebugDraw is
// enabled its lines and wire spheres are drawn over the finished picture from the same camera.

#include <memory>

#include "engine/render/Frustum.h"
#include "engine/render/RenderScaleGovernor.h"
#include "engine/render/gl/DebugLineRenderer.h"
#include "engine/render/gl/ForwardRenderer.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/PostPass.h"
#include "engine/render/gl/RenderFrame.h"
#include "engine/render/gl/ShadowPass.h"
#include "engine/render/gl/TextureCache.h"

namespace engine {
class Camera;
class Renderer;
}

namespace engine::gl {

class SceneRenderer {
public:
    void Draw(int pixelWidth, int pixelHeight);
    // Takes the measured duration of the last frame, for the adaptive render scale; returns the scale
    // the next frame is drawn at. Only a loop that measures real frames calls it.
    float AdaptRenderScale(float frameSeconds);

    // The camera Draw uses: the enabled camera of highest depth, the later one on a tie; nullptr for none.
    static const Camera* ViewingCamera();
    // Triangles submitted by the last Draw.
    int lastTriangleCount() const { return lastTriangleCount_; }
    // The fraction of the window the last Draw drew the scene at.
    float lastRenderScale() const { return lastScale_; }
    // The frame the last Draw drew: its lights, meshes and shadow views.
    const RenderFrame& lastFrame() const { return frame_; }
    // Shadow maps the last Draw drew again (the others were kept from before).
    int lastShadowRedraws() const { return shadows_ ? shadows_->lastRedrawCount() : 0; }

private:
    void GatherLights(const Frustum& view);
    void SortNearestFirst();
    template <class R>
    void GatherRenderers(const std::vector<R*>& renderers, const Frustum& view);
    void GatherModel(const Renderer& renderer, const Mat4& toWorld, const Frustum& view);
    // Fills the item's colour, textures and faces from a model's material tinted by the renderer's colour.
    void SetMaterial(const Color& tint, const std::shared_ptr<const Model>& model, const ModelMaterial& material,
                     DrawItem& item);
    Color FrameColour(const Color& color) const;

    ForwardRenderer renderer_;
    std::unique_ptr<ShadowPass> shadows_;  // made at the first frame with shadows
    std::unique_ptr<PostPass> post_;       // made at the first frame with post effects or a scale below 1
    RenderScaleGovernor governor_;
    DebugLineRenderer debugLines_;
    MeshCache meshes_;
    TextureCache textures_;
    RenderFrame frame_;
    int lastTriangleCount_ = 0;
    float lastScale_ = 1.0f;
};

}  // namespace engine::gl
