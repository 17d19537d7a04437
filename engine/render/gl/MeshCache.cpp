/*
 * Uploads a mesh the first time it is asked for and then finds that copy by the mesh's address, so
 * later edits to the mesh are not picked up.
 */
#include "engine/render/gl/MeshCache.h"

namespace engine::gl {

const GpuMesh* MeshCache::Get(const Mesh& mesh, const std::shared_ptr<const void>& owner) {
    if (auto found = entries_.find(&mesh); found != entries_.end()) return found->second.gpu.get();

    Entry entry;
    entry.keepAlive = owner;
    if (!mesh.indices.empty()) {
        entry.gpu = std::make_unique<GpuMesh>(mesh.positions, mesh.normals, mesh.uvs, mesh.indices);
        if (!mesh.joints.empty()) entry.gpu->AttachSkin(mesh.joints, mesh.weights);
    }
    // An empty mesh is stored too, with a null copy.
    return entries_.emplace(&mesh, std::move(entry)).first->second.gpu.get();
}

}  // namespace engine::gl
