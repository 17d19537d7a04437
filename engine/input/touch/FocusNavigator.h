#pragma once
// Lets a gamepad work a panel without a pointer: the d-pad's up and down move a focus through the
// panel's interactable controls in hierarchy order (round at the ends), left and right step the focused
// one (a slider), and A presses it. The first press shows the focus on the first control. While a
// navigator's panel is shown, A presses the focused control instead of tapping the screen's centre.

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class Selectable;
class TypeRegistry;

class FocusNavigator final : public Behaviour {
public:
    void OnEnable() override { ++shownCount_; }
    void OnDisable() override;
    void Update() override;

    // Whether an enabled navigator of an active object exists now.
    static bool shown() { return shownCount_ > 0; }

private:
    // The panel's controls that can be used now, in hierarchy order, into controls_.
    void CollectControls();

    std::vector<Selectable*> controls_;  // reused from press to press
    static inline int shownCount_ = 0;
};

void RegisterFocusNavigator(TypeRegistry& registry);

}  // namespace engine
