#include "engine/ui/Button.h"

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {

void Button::OnPointerDown(Vec2) {
    Click();
}

void Button::Update() {
    if (!shortcutKey.empty() && Input::GetKeyDown(shortcutKey) && IsInteractable()) Click();
}

void RegisterButton(TypeRegistry& registry) {
    registry.Add<Button>("Button")
        .Field("interactable", &Selectable::interactable)
        .Field("shortcutKey", &Button::shortcutKey)
        .Event("onClick",
               [](Button& b, OperationCall call) {
                   b.onClick.AddListener([call = std::move(call)] { call(OperationArgument{}); });
               })
        .Operation("Click", &Button::Click);
}

}  // namespace engine
