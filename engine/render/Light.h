#pragma once
// A light the renderer lights the scene with: a point light shines all round up to `range`, a spot light
// in a cone of `spotAngle` degrees along its object's +z, a directional light along +z everywhere. A light
// with `shadows` set gets a shadow map when it is among the nearest such lights to the camera.

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/CreationOrder.h"

namespace engine {

class TypeRegistry;

enum class LightType { Spot, Directional, Point };

class Light : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // full cone angle, degrees
    bool shadows = false;     // casts shadows (at most kMaxShadowedLights of the lights a frame)

    // Enabled lights of active objects, in creation order.
    static const std::vector<Light*>& allLights() { return EnabledInCreationOrder<Light>::list(); }

    void OnEnable() override { EnabledInCreationOrder<Light>::Add(*this); }
    void OnDisable() override { EnabledInCreationOrder<Light>::Remove(*this); }
};

void RegisterLight(TypeRegistry& registry);

}  // namespace engine
