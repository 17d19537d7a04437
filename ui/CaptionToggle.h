#pragma once
// The switch for captions, beside a Toggle: the toggle shows the caption setting each time it is shown
// (without raising its change event, so showing it changes nothing), and its change event calls Apply,
// which stores the toggle's state as the setting. Used by the menu's settings and the pause panel.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Toggle;
class TypeRegistry;
}  // namespace engine

namespace game {

class CaptionToggle : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;

    // Sets CaptionSetting to the toggle's state.
    void Apply();

private:
    engine::Ref<engine::Toggle> toggle_;
};

void RegisterCaptionToggle(engine::TypeRegistry& registry);

}  // namespace game
