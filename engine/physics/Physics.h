#pragma once
// Queries against the physics world of the current scene, and the global settings.
// Rays hit solid colliders of active objects; trigger volumes only while `queriesHitTriggers` is on;
// never colliders with `ignoreRaycast`. A ray starting inside a collider does not hit that collider.

#include <limits>

#include "engine/math/Math.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    // Set per scene by a PhysicsSettings component; back to the defaults when a scene has none.
    static inline bool queriesHitTriggers = false;
    static inline Vec3 gravity = kDefaultGravity;

    // The first hit along `direction` (any length but zero) within `maxDistance`.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
    static bool Raycast(Vec3 origin, Vec3 direction,
                        float maxDistance = std::numeric_limits<float>::infinity());
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace engine
