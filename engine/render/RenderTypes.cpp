/*
 * Passes one registry to each render component's registration function in turn; a component left
 * out of this list is not registered from here.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    RegisterCamera(registry);
    RegisterLight(registry);
    RegisterRenderSettings(registry);
    RegisterMeshRenderer(registry);
    RegisterSkinnedMeshRenderer(registry);
}

}  // namespace engine
