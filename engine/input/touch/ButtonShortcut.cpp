#include "engine/input/touch/ButtonShortcut.h"

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonShortcut::OnEnable() {
    shownFrame_ = Time::frameCount();
}

void ButtonShortcut::Update() {
    if (key.empty() || !Input::GetKeyDown(key) || Time::frameCount() == shownFrame_) return;
    Button* button = gameObject().GetComponent<Button>();
    if (button && button->isEnabled() && button->IsInteractable()) button->Click();
}

void RegisterButtonShortcut(TypeRegistry& registry) {
    registry.Add<ButtonShortcut>("ButtonShortcut")
        .RequireComponent<Button>()
        .Field("key", &ButtonShortcut::key);
}

}  // namespace engine
