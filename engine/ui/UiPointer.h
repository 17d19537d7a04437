#pragma once
// Pointer presses on the UI, in drawing order: the topmost raycast target under the pointer takes the
// press, so the UI is hit before the scene.

#include "engine/math/Math.h"

namespace engine {

class Graphic;

// The last-drawn enabled graphic with `raycastTarget` whose rectangle contains `pixel` and that no
// CanvasGroup hides from rays; nullptr when the pointer is over no UI.
Graphic* UiHitTest(Vec2 pixel);

// Gives a press at `pixel` to the UI: the control on or above the hit graphic gets it when interactable.
// True when a graphic was hit (the press belongs to the UI, whether or not a control took it).
bool UiPointerDown(Vec2 pixel);

}  // namespace engine
