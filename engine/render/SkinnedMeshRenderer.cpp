/*
 * Puts skinned renderers on the enabled list that VisibilitySystem walks, and registers their
 * fields.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/render/RendererType.h"
#include "engine/render/VisibilitySystem.h"
#include "engine/scene/Scene.h"

namespace engine {

void SkinnedMeshRenderer::OnEnable() {
    scene().System<VisibilitySystem>();
    EnabledInCreationOrder<SkinnedMeshRenderer>::Add(*this);
}

void SkinnedMeshRenderer::OnDisable() {
    EnabledInCreationOrder<SkinnedMeshRenderer>::Remove(*this);
    // Once off the list, the flag is no longer refreshed, so without this it would keep its last
    // value.
    visible_ = false;
}

void RegisterSkinnedMeshRenderer(TypeRegistry& registry) {
    auto skinned = registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    AddRendererFields(skinned);
    skinned.ReadOnly("isVisible", &SkinnedMeshRenderer::isVisible);
}

}  // namespace engine
