#include "engine/render/gl/MeshCache.h"

namespace engine::gl {

const GpuMesh* MeshCache::Get(const Renderer& renderer) {
    const Mesh* mesh = renderer.sharedMesh();
    if (!mesh) return nullptr;
    if (auto found = entries_.find(mesh); found != entries_.end()) return found->second.gpu.get();

    Entry entry;
    if (mesh == renderer.model.get()) entry.keepAlive = renderer.model;
    if (!mesh->indices.empty()) {
        entry.gpu = std::make_unique<GpuMesh>(mesh->positions, mesh->normals, mesh->uvs, mesh->indices);
    }
    return entries_.emplace(mesh, std::move(entry)).first->second.gpu.get();
}

}  // namespace engine::gl
