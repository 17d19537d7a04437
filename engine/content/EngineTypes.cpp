/*
 * Registers Camera with the type registry, tying four field names to the data members that hold
 * their values.
 */
#include "engine/content/EngineTypes.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth);
}

}  // namespace engine
