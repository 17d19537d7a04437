#pragma once
// A key that clicks the button on its object ("gamepad y", "escape") while the button is shown and
// interactable, so a player without a pointer on the screen (a gamepad) reaches it. A press clicks only
// buttons that were shown before it: one that the same press brings up (a panel's close button, when the
// key also opens the panel) waits for the next. A button under a page drawn over it is out of its key's
// reach, as it is out of the pointer's.

#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

class ButtonShortcut : public Behaviour {
public:
    std::string key;  // an Input key name; empty for none

    void OnEnable() override;
    void Update() override;

private:
    std::uint64_t shownFrame_ = 0;  // the frame it was last enabled in
};

void RegisterButtonShortcut(TypeRegistry& registry);

}  // namespace engine
