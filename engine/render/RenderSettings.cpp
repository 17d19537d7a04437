#include "engine/render/RenderSettings.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void RenderSettings::OnEnable() {
    active_ = static_cast<const RenderSettingsValues&>(*this);
}

void RenderSettings::OnDisable() {
    active_ = RenderSettingsValues{};
}

void RegisterRenderSettings(TypeRegistry& registry) {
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
        .Static("ambientLight", &RenderSettings::active().ambientLight)
        .Static("fog", &RenderSettings::active().fog);
}

}  // namespace engine
