#include "engine/render/Renderer.h"

#include "engine/scene/Transform.h"

namespace engine {

const Mesh* Renderer::sharedMesh() const {
    return model ? model.get() : PrimitiveMesh(mesh);
}

Bounds Renderer::bounds() const {
    const Mesh* drawn = sharedMesh();
    if (!drawn) return {transform().position(), Vec3(0.0f)};
    const Mat4 toWorld = transform().localToWorldMatrix();
    const Vec3 lo = drawn->bounds.min(), hi = drawn->bounds.max();
    Bounds world{Vec3(toWorld * Vec4(lo, 1.0f)), Vec3(0.0f)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        world.Encapsulate(Vec3(toWorld * Vec4(local, 1.0f)));
    }
    return world;
}

}  // namespace engine
