#pragma once
// An on-screen input area: the first finger held inside its RectTransform's rectangle that no other area
// holds becomes its finger until lifted (outside the rectangle too). With no touches, the mouse's left
// button counts as a finger, so the areas work on desktop. Once per frame, after the device axes are set
// and before the frame runs, TouchControl::FeedAll() lets every enabled area add its share to the axes.

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

class TouchControl : public Behaviour {
public:
    // Feeds every enabled area of active objects, in the order they were enabled.
    static void FeedAll();
    // While hidden (the mouse, keyboard or a gamepad in use) the areas drop their fingers and add nothing.
    static void SetHidden(bool hidden);
    static bool hidden() { return hidden_; }
    // True when `pixel` lies inside an enabled area (a press there drives the area, not the view).
    static bool AnyContains(Vec2 pixel);

    bool holdsFinger() const { return finger_ != kNoFinger; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    TouchControl() = default;
    // The area's rectangle on screen and its pivot point, pixels from the bottom left.
    Vec2 PivotOnScreen() const;
    // Pixels per unit of the area's interface (its CanvasScaler's factor, 1 without one).
    float PixelsPerUnit() const;
    // A finger was taken at `position`; it is held at `position` (every later frame); it was lifted, or
    // the area stopped (disabled, hidden).
    virtual void FingerDown(Vec2 position) = 0;
    virtual void FingerHeld(Vec2 position) = 0;
    virtual void FingerUp() = 0;

private:
    static constexpr int kNoFinger = -2;
    static std::vector<TouchControl*>& Enabled();
    static bool HeldByAnother(const TouchControl& self, int finger);
    void Feed();
    void Release();

    RectTransform* rect_ = nullptr;
    int finger_ = kNoFinger;
    static inline bool hidden_ = false;
};

}  // namespace engine
