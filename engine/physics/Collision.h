#pragma once
// What OnCollisionEnter tells each side when two solid colliders begin to touch.

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      // the other side's collider
    GameObject* gameObject = nullptr;  // the other side's object
    Rigidbody* rigidbody = nullptr;    // the other side's body; nullptr for a static collider
    // The other side's velocity minus this side's, taken before the step resolved the impact.
    Vec3 relativeVelocity{0.0f};
    Vec3 point{0.0f};   // a contact point in world space
    Vec3 normal{0.0f};  // the contact normal, pointing from the other side towards this one
};

}  // namespace engine
