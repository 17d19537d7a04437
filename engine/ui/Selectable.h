#pragma once
// A control the pointer can press: a button, toggle or slider. A press reaches it when it is the
// topmost raycast target under the pointer (or an ancestor of it), it is `interactable` and no
// CanvasGroup above it is non-interactable.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class Selectable : public Behaviour {
public:
    bool interactable = true;

    // Interactable, enabled, active, and every CanvasGroup on it and above it interactable.
    bool IsInteractable() const;
    // A press of the pointer at `pixel` on this control.
    virtual void OnPointerDown(Vec2 pixel) = 0;
    // What a gamepad does to the control its focus is on: press it (a button clicks, a toggle flips), or
    // step it left (-1) or right (+1) (a slider moves a tenth of its range). Nothing by default.
    virtual void Submit() {}
    virtual void Step(int) {}

    // The control a gamepad's focus is on (drawn framed), or null.
    static Selectable* focused() { return focused_.get(); }
    static void SetFocused(Selectable* control) { focused_ = control; }

protected:
    Selectable() = default;

private:
    static inline Ref<Selectable> focused_;
};

}  // namespace engine
