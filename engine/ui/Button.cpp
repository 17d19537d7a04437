/*
 * Sends a pointer press down the same Click path that code and Submit use, and makes the button's
 * field, event and operation reachable by name.
 */
#include "engine/ui/Button.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void Button::OnPointerDown(Vec2) {
    Click();
}

void RegisterButton(TypeRegistry& registry) {
    registry.Add<Button>("Button")
        .Field("interactable", &Selectable::interactable)
        .Event("onClick",
               [](Button& b, OperationCall call) {
                   b.onClick.AddListener([call = std::move(call)] { call(OperationArgument{}); });
               })
        .Operation("Click", &Button::Click);
}

}  // namespace engine
