#pragma once
// Vectors and rotations with the game's conventions: x right, y up, z forward; a positive angle about y
// turns +z toward +x, a positive angle about x turns +z downward. Angles are in degrees.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;  // stored (w, x, y, z) by glm; written (x, y, z, w) in scene files and dumps
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};

inline Quat IdentityRotation() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation about `axis` (need not be unit length) by `degrees`.
Quat AngleAxis(float degrees, Vec3 axis);

// Euler angles (x, y, z) in degrees, applied about z first, then x, then y: q = qy * qx * qz.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }

// The exact inverse of Euler(); each angle in [0, 360).
Vec3 EulerAngles(Quat rotation);

// The rotation whose +z is `forward` and whose +y is `up` made perpendicular to it. A zero forward gives
// the identity; an up parallel to forward falls back to another up so the result stays defined.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

// Normalised linear blend that always turns the short way; t clamped to [0, 1].
Quat Lerp(Quat from, Quat to, float t);
// Spherical blend that always turns the short way; t clamped to [0, 1].
Quat Slerp(Quat from, Quat to, float t);

// Linear blend of vectors; t clamped to [0, 1].
Vec3 Lerp(Vec3 from, Vec3 to, float t);
float Lerp(float from, float to, float t);

// Moves `current` toward `target` by at most `maxDistance`, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

// Angle between two directions in degrees, 0 to 180; 0 when either is zero.
float Angle(Vec3 from, Vec3 to);
// Angle between two rotations in degrees, 0 to 180.
float Angle(Quat from, Quat to);

// Normalises a possibly unnormalised rotation; the identity for a zero quaternion.
Quat Normalized(Quat q);

float Clamp01(float v);

}  // namespace engine
