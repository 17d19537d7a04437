/*
 * Turns the finger's offset from the pivot into axis shares and a knob position. The shares are
 * added anew in each held frame, so lifting the finger only has to recentre the knob.
 */
#include "engine/input/touch/TouchJoystick.h"

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TouchJoystick::FingerHeld(Vec2 position) {
    const float rangePixels = movementRange * PixelsPerUnit();
    // With a range of 100 and 2 pixels per unit, 100 pixels to the right give 0.5.
    Vec2 deflection = rangePixels > 0.0f ? (position - PivotOnScreen()) / rangePixels : Vec2(0.0f);
    const float length = glm::length(deflection);
    if (length > 1.0f) deflection /= length;
    ShowKnob(deflection);
    Input::AddAxis(horizontalAxis, deflection.x);
    Input::AddAxis(verticalAxis, deflection.y);
}

void TouchJoystick::FingerUp() {
    ShowKnob(Vec2(0.0f));
}

void TouchJoystick::ShowKnob(Vec2 deflection) {
    // In interface units, not pixels: 0.5 of a range of 100 moves the knob by 50.
    if (knob) knob->SetAnchoredPosition(deflection * movementRange);
}

void RegisterTouchJoystick(TypeRegistry& registry) {
    registry.Add<TouchJoystick>("TouchJoystick")
        .Field("movementRange", &TouchJoystick::movementRange)
        .Field("horizontalAxis", &TouchJoystick::horizontalAxis)
        .Field("verticalAxis", &TouchJoystick::verticalAxis)
        .Field("knob", &TouchJoystick::knob);
}

}  // namespace engine
