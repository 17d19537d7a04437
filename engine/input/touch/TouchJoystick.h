#pragma once
// An on-screen joystick: while its finger is held, the finger's offset from the area's pivot, divided
// by `movementRange` and limited to length 1, is added to the "Horizontal" (right positive) and
// "Vertical" (up positive) axes. The optional knob follows the finger within the range. The range is in
// the units of the area's interface, so the same thumb travel on the drawn control gives the same
// deflection whatever the screen's size.

#include <string>

#include "engine/input/touch/TouchControl.h"
#include "engine/scene/Ref.h"

namespace engine {

class TypeRegistry;

class TouchJoystick : public TouchControl {
public:
    // Configured in the scene.
    float movementRange = 100.0f;  // interface units of offset for a full deflection
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Ref<RectTransform> knob;  // moved to show the deflection; may be empty

protected:
    void FingerDown(Vec2 position) override { FingerHeld(position); }
    void FingerHeld(Vec2 position) override;
    void FingerUp() override;

private:
    void ShowKnob(Vec2 deflection);
};

void RegisterTouchJoystick(TypeRegistry& registry);

}  // namespace engine
