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

    // What this frame's press of the primary pointer hit: its ray, from the main camera through the
    // pointer, is cast once (unlimited length) when the frame delivers presses, and serves OnMouseDown
    // and the game alike. False when the frame has no press or it met nothing.
    static bool PressHit(RaycastHit& hit);
};

}  // namespace engine
