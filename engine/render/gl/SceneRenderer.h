#pragma once
// Draws what the scene shows: the enabled mesh and skinned renderers of active objects, lit by the
// enabled lights and the render settings' ambient colour and fog, from the enabled camera of highest
// depth (the one drawn last, so the one seen). Meshes and textures are uploaded once; the per-frame
// lists are reused, so a steady frame allocates nothing. While DebugDraw is enabled its lines and wire
// spheres are drawn over the scene from the same camera.

#include "engine/render/gl/DebugLineRenderer.h"
#include "engine/render/gl/ForwardRenderer.h"
#include "engine/render/gl/MeshCache.h"
#include "engine/render/gl/RenderFrame.h"
#include "engine/render/gl/TextureCache.h"

namespace engine {
class Camera;
class Renderer;
}

namespace engine::gl {

class SceneRenderer {
public:
    void Draw(int pixelWidth, int pixelHeight);

    // The camera Draw uses: the enabled camera of highest depth, the later one on a tie; nullptr for none.
    static const Camera* ViewingCamera();
    // Triangles submitted by the last Draw.
    int lastTriangleCount() const { return lastTriangleCount_; }

private:
    void GatherLights();
    void SortNearestFirst();
    template <class R>
    void GatherRenderers(const std::vector<R*>& renderers);
    void GatherModel(const Renderer& renderer, const Mat4& toWorld);

    ForwardRenderer renderer_;
    DebugLineRenderer debugLines_;
    MeshCache meshes_;
    TextureCache textures_;
    RenderFrame frame_;
    int lastTriangleCount_ = 0;
};

}  // namespace engine::gl
