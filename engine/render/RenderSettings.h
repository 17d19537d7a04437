#pragma once
// The scene's ambient light, fog, shadows, post pass and render scale, set by a RenderSettings component in
// the scene. The renderer reads the statics, which hold the values of the enabled component (defaults
// when there is none). Every post effect is off by default: a scene without settings is drawn as lit.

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

    // Shadows of the lights that opt in (Light::shadows).
    int shadowResolution = 1024;   // texels a side of each light's map
    float shadowDistance = 30.0f;  // how far a directional light's map reaches in front of the camera

    // The post pass, one full-screen pass over the drawn scene.
    bool toneMapping = false;      // compresses bright light into the displayable range
    bool gammaCorrection = false;  // lights in linear colour, shown with a display gamma of 2
    float brightness = 1.0f;       // exposure: the scene's light is multiplied by it (1 leaves it)
    bool vignette = false;
    float vignetteIntensity = 0.35f;  // how much darker the corners are, 0 to 1
    bool filmGrain = false;
    float grainIntensity = 0.04f;  // the grain's largest change of a colour channel

    // The 3D scene is drawn at this fraction of the window and scaled up; the interface always at full
    // size. With adaptiveRenderScale the renderer lowers it while frames run late, never below
    // minRenderScale, and raises it again when they keep time.
    float renderScale = 1.0f;
    bool adaptiveRenderScale = false;
    float minRenderScale = 0.5f;
};

// The fields (configured in the scene) are those of RenderSettingsValues.
class RenderSettings : public Behaviour, public RenderSettingsValues {
public:
    // The values in effect: game code may change them at run time (`RenderSettings::active().fog = true`).
    static RenderSettingsValues& active() { return active_; }

    // Enabling makes this component's values the active ones; disabling restores the defaults.
    void OnEnable() override;
    void OnDisable() override;

    // Sets the brightness (negative values count as 0), in effect at once while this component is
    // enabled; bound to a settings slider in the scene.
    void SetBrightness(float value);

private:
    static inline RenderSettingsValues active_{};
};

void RegisterRenderSettings(TypeRegistry& registry);

}  // namespace engine
