#include "engine/app/window/FramePresenter.h"

#include "engine/input/touch/TouchControl.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The box a debug label is laid out in: its text starts where its point projects, centred across it.
constexpr float kDebugLabelWidth = 240.0f;
constexpr float kDebugLabelHeight = 24.0f;

// Hands the frame's debug labels to the immediate labels the UI draws, at the pixels where their points
// are seen from the camera the scene was drawn from; labels behind it are left out.
void SubmitDebugLabels() {
    const Camera* camera = gl::SceneRenderer::ViewingCamera();
    if (!camera || !DebugDraw::enabled) return;
    const Color kept = GUI::color;
    for (const DebugLabel& label : DebugDraw::labels()) {
        const Vec3 screen = camera->WorldToScreenPoint(label.point);
        if (screen.z <= 0.0f) continue;
        GUI::color = label.color;
        GUI::Label({screen.x, screen.y - kDebugLabelHeight * 0.5f, kDebugLabelWidth, kDebugLabelHeight},
                   label.text);
    }
    GUI::color = kept;
}

}  // namespace

FramePresenter::FramePresenter() {
    // The on-screen controls disappear, with everything under them, while no touch screen is in use.
    ui_.isHidden = [](const Graphic& graphic) {
        return TouchControl::hidden() && graphic.gameObject().GetComponentInParent<TouchControl>() != nullptr;
    };
}

void FramePresenter::Draw(int pixelWidth, int pixelHeight, float dt) {
    scene_.Draw(pixelWidth, pixelHeight);
    SubmitDebugLabels();
    ui_.Draw(pixelWidth, pixelHeight, dt);
}

}  // namespace engine
