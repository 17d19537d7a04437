#pragma once
// A control the pointer can press: a button, toggle or slider. A press reaches it when it is the
// topmost raycast target under the pointer (or an ancestor of it), it is `interactable` and no
// CanvasGroup above it is non-interactable.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Selectable : public Behaviour {
public:
    bool interactable = true;

    // Interactable, enabled, active, and every CanvasGroup on it and above it interactable.
    bool IsInteractable() const;
    // A press of the pointer at `pixel` on this control.
    virtual void OnPointerDown(Vec2 pixel) = 0;

protected:
    Selectable() = default;
};

}  // namespace engine
