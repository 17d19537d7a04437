#pragma once
// A button: a press, or Click() from code, calls its onClick listeners. A button with a `shortcutKey`
// ("gamepad y", "escape") is also clicked by that key while it is shown and interactable, so a player
// without a pointer on the screen (a gamepad) reaches it.

#include <string>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class TypeRegistry;

class Button : public Selectable {
public:
    Event<> onClick;
    std::string shortcutKey;  // an Input key name; empty for none

    // Calls the listeners as a press would, whether or not the button is interactable.
    void Click() { onClick.Invoke(); }
    void OnPointerDown(Vec2 pixel) override;
    void Update() override;
};

void RegisterButton(TypeRegistry& registry);

}  // namespace engine
