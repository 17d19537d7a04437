#include "engine/app/window/FramePresenter.h"

#include "engine/input/touch/TouchControl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

FramePresenter::FramePresenter() {
    // The on-screen controls disappear, with everything under them, while no touch screen is in use.
    ui_.isHidden = [](const Graphic& graphic) {
        return TouchControl::hidden() && graphic.gameObject().GetComponentInParent<TouchControl>() != nullptr;
    };
}

void FramePresenter::Draw(int pixelWidth, int pixelHeight, float dt) {
    scene_.Draw(pixelWidth, pixelHeight);
    ui_.Draw(pixelWidth, pixelHeight, dt);
}

}  // namespace engine
