#include "engine/input/touch/TouchLookPad.h"

#include "engine/input/Input.h"

namespace engine {

void TouchLookPad::FingerHeld(Vec2 position) {
    const Vec2 motion = (position - last_) * sensitivity;
    last_ = position;
    Input::AddAxis(horizontalAxis, motion.x);
    Input::AddAxis(verticalAxis, motion.y);
}

}  // namespace engine
