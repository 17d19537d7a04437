#pragma once
// The first thing a ray met.

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};      // unit, facing the ray's origin side
    float distance = 0.0f;  // from the ray's origin along its direction
    Collider* collider = nullptr;

    // The hit collider's transform; nullptr when nothing was hit.
    Transform* transform() const;
};

}  // namespace engine
