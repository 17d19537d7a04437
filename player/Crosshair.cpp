/*
 * Ties the mark to the current view once per frame: pointer capture decides whether it shows, and
 * a ray through the middle of the main camera's view, put to the player's own use test, decides
 * its colour.
 */
#include "player/Crosshair.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "player/PlayerInteraction.h"

namespace game {

void Crosshair::LateUpdate() {
    // Leaving here also skips the ray when there is nothing to tint.
    if (!image) return;
    image->enabled = engine::Input::pointerCaptured();
    image->color = CentreUsable() ? usableColor : idleColor;
}

// The ray a click would cast now: from the main camera through the screen's centre.
bool Crosshair::CentreUsable() const {
    const engine::Camera* camera = engine::Camera::main();
    // Without a player or a main camera nothing counts as usable, so the mark takes its idle
    // colour.
    if (!player || !camera) return false;
    // Half the screen size in pixels: 1920 × 1080 gives (960, 540).
    const engine::Vec2 centre = engine::Vec2(static_cast<float>(engine::Screen::width()),
                                             static_cast<float>(engine::Screen::height())) *
                                0.5f;
    engine::RaycastHit hit;
    return engine::Physics::Raycast(camera->ScreenPointToRay(centre), hit) && player->CanUse(hit);
}

void RegisterCrosshair(engine::TypeRegistry& registry) {
    registry.Add<Crosshair>("Crosshair")
        .Field("image", &Crosshair::image)
        .Field("player", &Crosshair::player)
        .Field("idleColor", &Crosshair::idleColor)
        .Field("usableColor", &Crosshair::usableColor);
}

}  // namespace game
