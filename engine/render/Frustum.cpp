#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Row i of the matrix; a clip-space point is inside where -w <= x, y, z <= w.
    auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 w = row(3);
    planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
    for (Vec4& plane : planes_) {
        const float length = glm::length(Vec3(plane));
        if (length > 0.0f) plane /= length;
    }
}

bool Frustum::Intersects(const Bounds& bounds) const {
    const Vec3 extents = bounds.extents();
    if (!std::isfinite(extents.x) || !std::isfinite(extents.y) || !std::isfinite(extents.z)) return true;
    for (const Vec4& plane : planes_) {
        // The box's reach toward the plane's inside.
        const float reach = glm::dot(glm::abs(Vec3(plane)), extents);
        if (glm::dot(Vec3(plane), bounds.center) + plane.w < -reach) return false;
    }
    return true;
}

bool Frustum::IntersectsSphere(Vec3 center, float radius) const {
    for (const Vec4& plane : planes_) {
        if (glm::dot(Vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

}  // namespace engine
