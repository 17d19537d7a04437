/*
 * Refreshes each enabled skinned renderer's visible_ flag by projecting its bounds through the
 * cameras until one may see it.
 */
#include "engine/render/VisibilitySystem.h"

#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

bool BoundsInView(const Bounds& box, const Mat4& viewProjection) {
    // Clip space: a point is inside when -w <= x, y, z <= w. Count, per plane, the corners outside it.
    int outside[6] = {};
    const Vec3 lo = box.min(), hi = box.max();
    for (int corner = 0; corner < 8; ++corner) {
        // Three bits pick the side per axis: corner 5 (binary 101) is hi.x, lo.y, hi.z.
        const Vec4 p = viewProjection * Vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                             corner & 4 ? hi.z : lo.z, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    // Corners outside different planes prove nothing: a box surrounding the whole view has corners
    // out on several sides and must still count as seen.
    for (int count : outside) {
        if (count == 8) return false;
    }
    return true;
}

void VisibilitySystem::AfterLateUpdate() {
    const auto& cameras = Camera::allCameras();
    for (SkinnedMeshRenderer* renderer : SkinnedMeshRenderer::allSkinnedMeshRenderers()) {
        const Bounds box = renderer->bounds();
        // With no enabled camera the inner loop never runs and this value stands.
        renderer->visible_ = false;
        for (const Camera* camera : cameras) {
            if (BoundsInView(box, camera->projectionMatrix() * camera->viewMatrix())) {
                renderer->visible_ = true;
                break;
            }
        }
    }
}

}  // namespace engine
