#pragma once
// A button: a press, or Click() from code, calls its onClick listeners (a ButtonShortcut on its object
// adds a key).

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class TypeRegistry;

class Button : public Selectable {
public:
    Event<> onClick;

    // Calls the listeners as a press would, whether or not the button is interactable.
    void Click() { onClick.Invoke(); }
    void OnPointerDown(Vec2 pixel) override;
    void Submit() override { Click(); }
};

void RegisterButton(TypeRegistry& registry);

}  // namespace engine
