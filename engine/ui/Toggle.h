#pragma once
// An on/off switch. Changing its state, from a press or from code, raises onValueChanged with the new
// state; setting the state it already has raises nothing.

#include "engine/scene/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class TypeRegistry;

class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;
    // The check mark: shown while the toggle is on, hidden while it is off (optional).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // Changes the state without raising onValueChanged (scene loading, restoring settings).
    void SetIsOnWithoutNotify(bool on);

    void OnPointerDown(Vec2 pixel) override;
    void Submit() override { SetIsOn(!isOn_); }
    void Start() override { ShowState(); }

private:
    void ShowState();

    bool isOn_ = true;
};

void RegisterToggle(TypeRegistry& registry);

}  // namespace engine
