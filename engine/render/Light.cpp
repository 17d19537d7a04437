#include "engine/render/Light.h"

#include "engine/registry/TypeRegistry.h"

namespace engine {

void RegisterLight(TypeRegistry& registry) {
    // "type" names the component in scene files, so the kind of light is "lightType" there.
    registry.Add<Light>("Light")
        .Enum(
            "lightType", &Light::type,
            {{"Spot", LightType::Spot}, {"Directional", LightType::Directional}, {"Point", LightType::Point}})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows);
}

}  // namespace engine
