#pragma once
// Makes a light's intensity jitter around its starting level: a new target at random intervals, closed
// by a fixed fraction each frame. Sets the scene's ambient colour each time it is enabled or disabled.

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Light;
class TypeRegistry;
}  // namespace engine

namespace game {

class LightFlicker : public engine::Behaviour {
public:
    // Configured in the scene.
    engine::Vec2 intervalRange{0.0f};   // seconds between two targets (min, max)
    engine::Vec2 intensityRange{0.0f};  // offset from the base intensity (min, max)
    float smoothing = 0.0f;             // fraction of the remaining difference closed each frame
    engine::Color enabledColour{};
    engine::Color disabledColour{};

    // State.
    engine::Ref<engine::Light> _light;  // the light on the same object
    float intensity = 0.0f;             // the base level: the light's intensity at the first enable
    float target = 0.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Sequence Flicker();
};

void RegisterLightFlicker(engine::TypeRegistry& registry);

}  // namespace game
