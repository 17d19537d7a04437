/*
 * Turns d-pad and A presses into focus moves, steps and submits on the Selectables under the
 * navigator's object. The focus is shared through Selectable, so a navigator first checks that it
 * lies on one of its own controls. controls_ is filled afresh on each press and used only in that
 * same Update.
 */
#include "engine/input/touch/FocusNavigator.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

int Pressed(std::string_view key) {
    return Input::GetKeyDown(key) ? 1 : 0;
}

}  // namespace

void FocusNavigator::OnDisable() {
    --shownCount_;
    const Selectable* focused = Selectable::focused();
    // Only a focus under this navigator is cleared, so hiding one panel leaves the focus of
    // another alone.
    if (focused && focused->gameObject().GetComponentInParent<FocusNavigator>() == this)
        Selectable::SetFocused(nullptr);
}

void FocusNavigator::Update() {
    const int move = Pressed("gamepad dpdown") - Pressed("gamepad dpup");
    const int step = Pressed("gamepad dpright") - Pressed("gamepad dpleft");
    const bool submit = Input::GetKeyDown("gamepad a");
    if (move == 0 && step == 0 && !submit) return;

    CollectControls();
    if (controls_.empty()) return;
    const auto at = std::find(controls_.begin(), controls_.end(), Selectable::focused());
    // No focus, or one on a control outside the list, spends this press on showing the first
    // control.
    if (at == controls_.end()) {
        Selectable::SetFocused(controls_.front());
        return;
    }
    if (move != 0) {
        const auto count = static_cast<std::ptrdiff_t>(controls_.size());
        // Adding count keeps the sum from going negative: up from index 0 of 3 gives (0 - 1 + 3) %
        // 3 = 2, the last.
        const std::ptrdiff_t next = ((at - controls_.begin()) + move + count) % count;
        Selectable::SetFocused(controls_[static_cast<std::size_t>(next)]);
    } else if (step != 0) {
        (*at)->Step(step);
    } else {
        (*at)->Submit();
    }
}

void FocusNavigator::CollectControls() {
    controls_.clear();
    gameObject().VisitSubtree(false, [this](const GameObject& object) {
        if (auto* control = object.GetComponent<Selectable>(); control && control->IsInteractable())
            controls_.push_back(control);
        return true;
    });
}

void RegisterFocusNavigator(TypeRegistry& registry) {
    registry.Add<FocusNavigator>("FocusNavigator");
}

}  // namespace engine
