#include "engine/render/MeshRenderer.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/render/RendererType.h"

namespace engine {

void RegisterMeshRenderer(TypeRegistry& registry) {
    auto meshRenderer = registry.Add<MeshRenderer>("MeshRenderer");
    AddRendererFields(meshRenderer);
}

}  // namespace engine
