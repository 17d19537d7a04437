/*
 * Copies components across the border between engine math and Bullet; only the pose overload
 * alters its input, normalizing the rotation first.
 */
#pragma once
// Conversions between our vectors and rotations and Bullet's.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Math.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vec3 FromBullet(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBullet(Quat q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quat FromBullet(const btQuaternion& q) {
    // Our constructor takes w first and Bullet's takes it last, so the order must differ here.
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(Normalized(rotation)), ToBullet(position));
}

}  // namespace engine
