/*
 * Keeps one static set of render values in step with the settings component and registers the
 * component's fields by name. Enabling copies the whole set and disabling resets it; in between,
 * SetBrightness is the one method here that passes a change on. A field written directly on the
 * component takes effect at its next enable.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/registry/TypeRegistry.h"

namespace engine {

void RenderSettings::OnEnable() {
    // The cast picks out the values base, so the Behaviour part is left out of the copy.
    active_ = static_cast<const RenderSettingsValues&>(*this);
}

void RenderSettings::OnDisable() {
    // With two components enabled, disabling either one brings back the defaults, not the other's
    // values.
    active_ = RenderSettingsValues{};
}

void RenderSettings::SetBrightness(float value) {
    brightness = std::max(value, 0.0f);
    // While disabled, the value is just stored; OnEnable copies it later.
    if (isActiveAndEnabled()) active_.brightness = brightness;
}

void RegisterRenderSettings(TypeRegistry& registry) {
    // The Static entries take addresses inside the active set. They stay valid because enabling
    // and disabling assign into that object and never replace it.
    registry.Add<RenderSettings>("RenderSettings")
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("fog", &RenderSettings::fog)
        .Enum("fogMode", &RenderSettings::fogMode,
              {{"Linear", FogMode::Linear},
               {"Exponential", FogMode::Exponential},
               {"ExponentialSquared", FogMode::ExponentialSquared}})
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("shadowResolution", &RenderSettings::shadowResolution)
        .Field("shadowDistance", &RenderSettings::shadowDistance)
        .Field("toneMapping", &RenderSettings::toneMapping)
        .Field("gammaCorrection", &RenderSettings::gammaCorrection)
        .Field("brightness", &RenderSettings::brightness)
        .Field("vignette", &RenderSettings::vignette)
        .Field("vignetteIntensity", &RenderSettings::vignetteIntensity)
        .Field("filmGrain", &RenderSettings::filmGrain)
        .Field("grainIntensity", &RenderSettings::grainIntensity)
        .Field("renderScale", &RenderSettings::renderScale)
        .Field("adaptiveRenderScale", &RenderSettings::adaptiveRenderScale)
        .Field("minRenderScale", &RenderSettings::minRenderScale)
        .Operation("SetBrightness", &RenderSettings::SetBrightness)
        .Static("ambientLight", &RenderSettings::active().ambientLight)
        .Static("fog", &RenderSettings::active().fog)
        .Static("brightness", &RenderSettings::active().brightness);
}

}  // namespace engine
