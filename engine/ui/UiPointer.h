#pragma once
// Pointer presses on the UI, in drawing order: the topmost raycast target under the pointer takes the
// press, so the UI is hit before the scene.

#include "engine/math/Math.h"

namespace engine {

class Graphic;

// The last-drawn enabled graphic with `raycastTarget` whose rectangle contains `pixel` and that no
// CanvasGroup hides from rays; nullptr when the pointer is over no UI.
Graphic* UiHitTest(Vec2 pixel);

// What the UI did with a press of the primary pointer.
enum class UiPress {
    Missed,          // over no UI: the press is the game's
    OverGraphic,     // over a graphic with no interactable control: the press still reaches the game
    TakenByControl,  // an interactable button, toggle or slider took it: the game must not see it
};

// Offers a press at `pixel` to the UI before anything else sees it: the control on or above the hit
// graphic gets it when interactable. Every input source routes presses through this, so that a press on
// a button never also lands on a collider or in the game's pointer read.
UiPress UiPointerDown(Vec2 pixel);

}  // namespace engine
