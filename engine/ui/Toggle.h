#pragma once
// An on/off switch. Changing its state, from a press or from code, raises onValueChanged with the new
// state; setting the state it already has raises nothing.

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class TypeRegistry;

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the state without raising onValueChanged (scene loading, restoring settings).
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    void OnPointerDown(Vec2 pixel) override;

private:
    bool isOn_ = true;
};

void RegisterToggle(TypeRegistry& registry);

}  // namespace engine
