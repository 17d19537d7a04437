#include "engine/input/touch/ButtonShortcut.h"

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPointer.h"

namespace engine {
namespace {

// Whether a press at the button's centre would reach it: a page drawn over a button hides it from its
// key as it does from the pointer.
bool Uncovered(const Button& button) {
    const auto* rect = button.gameObject().GetComponent<RectTransform>();
    if (!rect) return true;
    const Graphic* hit = UiHitTest(rect->screenRect().center());
    return !hit || hit->gameObject().GetComponentInParent<Button>() == &button;
}

}  // namespace

void ButtonShortcut::OnEnable() {
    shownFrame_ = Time::frameCount();
}

void ButtonShortcut::Update() {
    if (key.empty() || !Input::GetKeyDown(key) || Time::frameCount() == shownFrame_) return;
    Button* button = gameObject().GetComponent<Button>();
    if (button && button->isEnabled() && button->IsInteractable() && Uncovered(*button)) button->Click();
}

void RegisterButtonShortcut(TypeRegistry& registry) {
    registry.Add<ButtonShortcut>("ButtonShortcut")
        .RequireComponent<Button>()
        .Field("key", &ButtonShortcut::key);
}

}  // namespace engine
