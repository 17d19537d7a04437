#pragma once
// A key that clicks the button on its object ("gamepad y", "escape") while the button is shown and
// interactable, so a player without a pointer on the screen (a gamepad) reaches it.

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

class ButtonShortcut : public Behaviour {
public:
    std::string key;  // an Input key name; empty for none

    void Update() override;
};

void RegisterButtonShortcut(TypeRegistry& registry);

}  // namespace engine
