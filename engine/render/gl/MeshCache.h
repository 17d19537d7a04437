#pragma once
// GPU copies of the meshes renderers draw, uploaded on first use and kept: primitives for the process,
// models for as long as the cache lives (it holds a share of each model so its address stays unique).

#include <memory>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/gl/GpuMesh.h"

namespace engine::gl {

class MeshCache {
public:
    // The uploaded mesh a renderer draws; nullptr when it names no mesh or the mesh is empty.
    const GpuMesh* Get(const Renderer& renderer);

private:
    struct Entry {
        std::shared_ptr<const Mesh> keepAlive;  // empty for primitives
        std::unique_ptr<GpuMesh> gpu;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine::gl
