#pragma once
// An animated character's mesh. Besides drawing it reports whether any enabled camera sees it this frame:
// its bounds as its joints pose it (after LateUpdate, so a bone turned there counts) tested against each
// camera's view, once per frame.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/CreationOrder.h"

namespace engine {

class TypeRegistry;

class SkinnedMeshRenderer : public Renderer {
public:
    // Inside the view of at least one enabled camera as of this frame's LateUpdate (false while disabled).
    bool isVisible() const { return visible_; }

    // Enabled skinned renderers of active objects, in creation order.
    static const std::vector<SkinnedMeshRenderer*>& allSkinnedMeshRenderers() {
        return EnabledInCreationOrder<SkinnedMeshRenderer>::list();
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VisibilitySystem;
    bool visible_ = false;
};

void RegisterSkinnedMeshRenderer(TypeRegistry& registry);

}  // namespace engine
