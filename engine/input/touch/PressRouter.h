#pragma once
// The one way a press of the primary pointer is handed out, by the window and by input scripts alike:
// the UI is offered it first (in drawing order; an interactable control that takes it keeps it), then
// the on-screen controls (a press on them reaches the game but does not turn the view), then the game.

#include "engine/input/PressOwner.h"
#include "engine/math/Math.h"

namespace engine {

PressOwner RoutePress(Vec2 pixel);

}  // namespace engine
