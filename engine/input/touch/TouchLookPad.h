#pragma once
// An on-screen look pad: while its finger is held, the finger's motion since the last frame in pixels,
// times `sensitivity`, is added to the "Mouse_X" (right positive) and "Mouse_Y" (up positive) axes.

#include <string>

#include "engine/input/touch/TouchControl.h"

namespace engine {

class TypeRegistry;

class TouchLookPad : public TouchControl {
public:
    // Configured in the scene.
    float sensitivity = 0.1f;  // axis units per pixel of motion
    std::string horizontalAxis = "Mouse_X";
    std::string verticalAxis = "Mouse_Y";

protected:
    void FingerDown(Vec2 position) override { last_ = position; }
    void FingerHeld(Vec2 position) override;
    void FingerUp() override {}

private:
    Vec2 last_{0.0f};
};

void RegisterTouchLookPad(TypeRegistry& registry);

}  // namespace engine
