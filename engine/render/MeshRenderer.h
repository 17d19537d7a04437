#pragma once
// A static or moving mesh the renderer draws while it is enabled and its object active.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/CreationOrder.h"

namespace engine {

class TypeRegistry;

class MeshRenderer : public Renderer {
public:
    // Metres of world one repeat of the texture covers on a primitive's faces, whatever the object's
    // scale (each face takes the two axes across its normal); 0 keeps the mesh's own texture coordinates.
    // A model's parts always keep their own.
    float textureWorldSize = 0.0f;

    // Enabled mesh renderers of active objects, in creation order.
    static const std::vector<MeshRenderer*>& allMeshRenderers() {
        return EnabledInCreationOrder<MeshRenderer>::list();
    }

    void OnEnable() override { EnabledInCreationOrder<MeshRenderer>::Add(*this); }
    void OnDisable() override { EnabledInCreationOrder<MeshRenderer>::Remove(*this); }
};

void RegisterMeshRenderer(TypeRegistry& registry);

}  // namespace engine
