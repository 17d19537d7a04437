/*
 * Registers the fields shared by renderers, then a texture size whose setter checks the value and
 * answers a bad one with a message.
 */
#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/registry/TypeRegistry.h"
#include "engine/render/RendererType.h"

namespace engine {

void RegisterMeshRenderer(TypeRegistry& registry) {
    auto meshRenderer = registry.Add<MeshRenderer>("MeshRenderer");
    AddRendererFields(meshRenderer);
    meshRenderer.Property(
        "textureWorldSize", [](const MeshRenderer& r) { return r.textureWorldSize; },
        [](MeshRenderer& r, float size) -> std::string {
            // Written as a negation so NaN, which fails every comparison, is refused too; the old
            // size then stays.
            if (!(size >= 0.0f))
                return "expected 0 (the mesh's own texture coordinates) or a size in metres above 0";
            r.textureWorldSize = size;
            return "";
        });
}

}  // namespace engine
