#pragma once
// Which sides of a CharacterController touched something during its last Move.

namespace engine {

enum class CollisionFlags : unsigned {
    None = 0,
    Sides = 1u << 0,
    Above = 1u << 1,
    Below = 1u << 2,
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
// True when `flags` has any of the bits of `side`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags side) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(side)) != 0;
}

}  // namespace engine
