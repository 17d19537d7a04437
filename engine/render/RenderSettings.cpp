#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::OnEnable() {
    active_ = static_cast<const RenderSettingsValues&>(*this);
}

void RenderSettings::OnDisable() {
    active_ = RenderSettingsValues{};
}

}  // namespace engine
