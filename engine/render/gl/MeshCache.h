#pragma once
// GPU copies of the meshes renderers draw, uploaded on first use and kept: primitives for the process,
// model meshes for as long as the cache lives (it holds a share of each model so its addresses stay
// unique).

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine::gl {

class MeshCache {
public:
    // The uploaded copy of `mesh` (with its joints and weights when it has them), kept alive through
    // `owner`; nullptr when the mesh is empty.
    const GpuMesh* Get(const Mesh& mesh, const std::shared_ptr<const void>& owner);

private:
    struct Entry {
        std::shared_ptr<const void> keepAlive;  // empty for primitives
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gl
