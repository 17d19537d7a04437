/*
 * Shares the held fingers out among the on-screen areas, so that a finger drives one area at a
 * time. FeedAll walks the list kept by OnEnable and OnDisable, and each area follows its own
 * finger or looks for a free one. Subclasses hear of it through FingerDown, FingerHeld and
 * FingerUp. These must not enable or disable areas, as that would change the list while it is
 * being walked.
 */
#include "engine/input/touch/TouchControl.h"

#include <algorithm>
#include <array>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The id the mouse's left button has as a finger.
constexpr int kMouseFinger = -1;

struct Finger {
    int id;
    Vec2 position;
};

// The fingers down this frame: the touches, else the mouse's left button. Fixed storage: no allocation.
int HeldFingers(std::array<Finger, Input::kMaxTouches>& fingers) {
    int count = 0;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        // A lifted finger is left out, so the area holding it no longer finds it and lets go.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        fingers[static_cast<std::size_t>(count++)] = {touch.fingerId, touch.position};
    }
    // Even a touch that has just ended keeps the mouse out for this frame.
    if (Input::touchCount() == 0 && Input::GetMouseButton(0)) {
        fingers[0] = {kMouseFinger, Vec2(Input::mousePosition())};
        count = 1;
    }
    return count;
}

}  // namespace

std::vector<TouchControl*>& TouchControl::Enabled() {
    static std::vector<TouchControl*> controls;
    return controls;
}

void TouchControl::Awake() {
    rect_ = gameObject().GetComponent<RectTransform>();
}

void TouchControl::OnEnable() {
    Enabled().push_back(this);
}

void TouchControl::OnDisable() {
    Release();
    std::erase(Enabled(), this);
}

Vec2 TouchControl::PivotOnScreen() const {
    if (!rect_) return Vec2(0.0f);
    const Rect rect = rect_->screenRect();
    return rect.min() + rect.size() * rect_->pivot;
}

float TouchControl::PixelsPerUnit() const {
    return rect_ ? rect_->scaleFactor() : 1.0f;
}

bool TouchControl::HeldByAnother(const TouchControl& self, int finger) {
    return std::any_of(Enabled().begin(), Enabled().end(),
                       [&](const TouchControl* other) { return other != &self && other->finger_ == finger; });
}

void TouchControl::Release() {
    // Without this check FingerUp would also run for areas that hold nothing, as on every disable.
    if (finger_ == kNoFinger) return;
    finger_ = kNoFinger;
    FingerUp();
}

void TouchControl::Feed() {
    if (!rect_) return;
    std::array<Finger, Input::kMaxTouches> fingers{};
    const int count = HeldFingers(fingers);
    if (finger_ != kNoFinger) {
        for (int i = 0; i < count; ++i) {
            if (fingers[static_cast<std::size_t>(i)].id != finger_) continue;
            FingerHeld(fingers[static_cast<std::size_t>(i)].position);
            return;
        }
        // No return here: having lost its finger, the area may take another in the same frame.
        Release();
    }
    const Rect rect = rect_->screenRect();
    for (int i = 0; i < count; ++i) {
        const Finger& finger = fingers[static_cast<std::size_t>(i)];
        // A finger held by another area is passed over even when it slides across this one.
        if (!rect.Contains(finger.position) || HeldByAnother(*this, finger.id)) continue;
        // The finger need not have gone down inside: one that slides in is taken as well.
        finger_ = finger.id;
        FingerDown(finger.position);
        return;
    }
}

void TouchControl::FeedAll() {
    if (hidden_) return;
    for (TouchControl* control : Enabled()) control->Feed();
}

void TouchControl::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        for (TouchControl* control : Enabled()) control->Release();
    }
}

bool TouchControl::AnyContains(Vec2 pixel) {
    return std::any_of(Enabled().begin(), Enabled().end(), [&](const TouchControl* control) {
        // An area whose object has no RectTransform has no rectangle and contains nothing.
        return control->rect_ && control->rect_->screenRect().Contains(pixel);
    });
}

}  // namespace engine
