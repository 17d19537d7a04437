#pragma once
// A static or moving mesh the renderer draws while it is enabled and its object active.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // Enabled mesh renderers of active objects, in the order they were enabled.
    static const std::vector<MeshRenderer*>& allMeshRenderers();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
