#pragma once
// The six planes of a view volume, taken from a view-projection matrix whose clip depth runs from -1 to 1
// (the renderer's perspective and orthographic projections). Tests are conservative: a box or sphere
// that touches the volume counts as inside; one that is only near a corner may too.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class Frustum {
public:
    // Every point lies inside the default frustum.
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    // False only when the box lies wholly outside one plane. A box with a non-finite size is inside.
    bool Intersects(const Bounds& bounds) const;
    bool IntersectsSphere(Vec3 center, float radius) const;

private:
    // Inside where dot(plane.xyz, point) + plane.w >= 0; the xyz are of unit length.
    std::array<Vec4, 6> planes_{};
};

}  // namespace engine
