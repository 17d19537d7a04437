#pragma once
// The roles a Bullet object plays for us; they decide what it collides with and how it is synced.

namespace engine {

enum class BodyKind {
    Static,     // a solid collider without a Rigidbody: follows its transform when code moves it
    Trigger,    // a trigger volume: follows its transform, reports overlaps, blocks nothing
    Character,  // a CharacterController's capsule: moved by Move, kinematic for everything else
    Rigid,      // a Rigidbody's solid colliders in one compound shape, dynamic or kinematic
};

}  // namespace engine
