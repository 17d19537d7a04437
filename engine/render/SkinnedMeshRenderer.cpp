#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/render/VisibilitySystem.h"
#include "engine/scene/Scene.h"

namespace engine {

void SkinnedMeshRenderer::OnEnable() {
    scene().System<VisibilitySystem>();
    EnabledInCreationOrder<SkinnedMeshRenderer>::Add(*this);
}

void SkinnedMeshRenderer::OnDisable() {
    EnabledInCreationOrder<SkinnedMeshRenderer>::Remove(*this);
    visible_ = false;
}

}  // namespace engine
