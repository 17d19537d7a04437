/*
 * Turns a held finger's motion into look axes, with last_ carrying its position from frame to
 * frame.
 */
#include "engine/input/touch/TouchLookPad.h"

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void TouchLookPad::FingerHeld(Vec2 position) {
    // FingerDown sets last_, so a new touch starts without a jump; 20 pixels at 0.1 add 2.
    const Vec2 motion = (position - last_) * sensitivity;
    last_ = position;
    Input::AddAxis(horizontalAxis, motion.x);
    Input::AddAxis(verticalAxis, motion.y);
}

void RegisterTouchLookPad(TypeRegistry& registry) {
    registry.Add<TouchLookPad>("TouchLookPad")
        .Field("sensitivity", &TouchLookPad::sensitivity)
        .Field("horizontalAxis", &TouchLookPad::horizontalAxis)
        .Field("verticalAxis", &TouchLookPad::verticalAxis);
}

}  // namespace engine
