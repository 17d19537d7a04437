/*
 * Two parts share `target`: the endless Flicker sequence picks a new value at random intervals,
 * and Update moves the light towards it every frame. Start prepares both, so the object needs a
 * Light.
 */
#include "ui/LightFlicker.h"

#include <algorithm>

#include "engine/registry/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"

namespace game {

void LightFlicker::OnEnable() {
    // The ambient colour belongs to the render settings, not to this light: with several
    // flickering lights, the last one enabled or disabled decides it.
    engine::RenderSettings::active().ambientLight = enabledColour;
}

void LightFlicker::OnDisable() {
    engine::RenderSettings::active().ambientLight = disabledColour;
}

void LightFlicker::Start() {
    _light = gameObject().GetComponent<engine::Light>();
    // Read before Update first alters the light, so the base is the level set in the scene.
    intensity = _light->intensity;
    target = intensity;
    StartSequence(Flicker());
}

void LightFlicker::Update() {
    const float current = _light->intensity;
    // Clamping prevents overshoot. With smoothing 0.1, a light at 1 and target 2 goes to 1.1, then
    // 1.19.
    _light->intensity = current + (target - current) * std::clamp(smoothing, 0.0f, 1.0f);
}

engine::Sequence LightFlicker::Flicker() {
    for (;;) {
        // The offset is drawn before the wait.
        target = intensity + engine::Random::Range(intensityRange.x, intensityRange.y);
        co_await engine::Seconds(engine::Random::Range(intervalRange.x, intervalRange.y));
    }
}

void RegisterLightFlicker(engine::TypeRegistry& registry) {
    registry.Add<LightFlicker>("LightFlicker")
        .Field("intervalRange", &LightFlicker::intervalRange)
        .Field("intensityRange", &LightFlicker::intensityRange)
        .Field("smoothing", &LightFlicker::smoothing)
        .State("_light", &LightFlicker::_light)
        .State("intensity", &LightFlicker::intensity)
        .State("target", &LightFlicker::target)
        .Field("enabledColour", &LightFlicker::enabledColour)
        .Field("disabledColour", &LightFlicker::disabledColour);
}

}  // namespace game
