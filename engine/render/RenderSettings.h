#pragma once
// The scene's ambient light and fog, set by a RenderSettings component in the scene. The renderer reads
// the statics, which hold the values of the enabled component (defaults when there is none).

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettingsValues {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    float fogDensity = 0.01f;
};

// The fields (configured in the scene) are those of RenderSettingsValues.
class RenderSettings : public Behaviour, public RenderSettingsValues {
public:
    // The values in effect: game code may change them at run time (`RenderSettings::active().fog = true`).
    static RenderSettingsValues& active() { return active_; }

    // Enabling makes this component's values the active ones; disabling restores the defaults.
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline RenderSettingsValues active_{};
};

void RegisterRenderSettings(TypeRegistry& registry);

}  // namespace engine
