#pragma once
// Draws a frame of the game: the scene from its viewing camera, then the UI and the frame's labels
// over it, the debug labels among them while DebugDraw is enabled. Used by the window loop and by
// headless screenshots alike.

#include "engine/render/gl/SceneRenderer.h"
#include "engine/ui/draw/UiDrawer.h"

namespace engine {

class FramePresenter {
public:
    // Needs a current GL context with loaded entry points.
    FramePresenter();

    void Draw(int pixelWidth, int pixelHeight, float dt);
    // The measured duration of the last frame, which the adaptive render scale follows; loops with a
    // fixed frame time (screenshots, benchmarks) do not call it and draw at the configured scale.
    void ReportFrameTime(float seconds) { scene_.AdaptRenderScale(seconds); }

    // Triangles of the scene in the last frame drawn.
    int sceneTriangleCount() const { return scene_.lastTriangleCount(); }
    // The fraction of the window the scene was drawn at in the last frame.
    float lastRenderScale() const { return scene_.lastRenderScale(); }

    // The loading screen in place of the frame (see UiDrawer::DrawLoading).
    void DrawLoading(int pixelWidth, int pixelHeight, float progress) {
        ui_.DrawLoading(pixelWidth, pixelHeight, progress);
    }

private:
    gl::SceneRenderer scene_;
    UiDrawer ui_;
};

}  // namespace engine
