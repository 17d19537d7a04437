/*
 * Keeps a toggle's stored state, its mark and its listeners in step. Presses and code go through
 * SetIsOn, which stores the state, shows or hides the mark, then notifies, while the scene field
 * is bound to the silent setter.
 */
#include "engine/ui/Toggle.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Raised last, so a listener reading isOn() or the mark sees the new state.
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (graphic) graphic->enabled = isOn_;
}

void Toggle::OnPointerDown(Vec2) {
    SetIsOn(!isOn_);
}

void RegisterToggle(TypeRegistry& registry) {
    // A state set by the scene file is where the toggle starts, not a change: no event.
    registry.Add<Toggle>("Toggle")
        .Field("interactable", &Selectable::interactable)
        .Field("graphic", &Toggle::graphic)
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
        .Event("onValueChanged",
               [](Toggle& t, OperationCall call) {
                   t.onValueChanged.AddListener(
                       [call = std::move(call)](bool on) { call(OperationArgument{on}); });
               })
        .Operation("SetIsOn", &Toggle::SetIsOn);
}

}  // namespace engine
