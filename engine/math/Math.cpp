/*
 * Builds the rotation and blending helpers on glm, as functions without state. Inputs too short to
 * give a direction get a fixed result instead of a division by almost zero. Euler and EulerAngles
 * rely on the same order of axes, so one cannot change without the other.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-6f;

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below, while 725 gives 5.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can return exactly 360 after the addition for tiny negative inputs.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Quat AngleAxis(float degrees, Vec3 axis) {
    float length = glm::length(axis);
    if (length < kEpsilon) return IdentityRotation();
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Quat Euler(Vec3 degrees) {
    Quat qx = AngleAxis(degrees.x, kRight);
    Quat qy = AngleAxis(degrees.y, kUp);
    Quat qz = AngleAxis(degrees.z, kForward);
    return qy * qx * qz;
}

Vec3 EulerAngles(Quat rotation) {
    // Column-major glm matrix: m[col][row]. With R = Ry Rx Rz, row 1 col 2 is -sin(x).
    glm::mat3 m = glm::mat3_cast(Normalized(rotation));
    // Rounding can push the sine just past 1, where asin would return NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999999f) {
        // Column 2 is (sin y cos x, -sin x, cos y cos x), so the common factor cos x drops out of
        // atan2; row 1 gives z the same way.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: z folds into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 only y - z can be told, so y = 50 with z = 20 comes back as y = 30 with z = 0,
        // the same rotation.
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    float length = glm::length(forward);
    if (length < kEpsilon) return IdentityRotation();
    Vec3 f = forward / length;
    Vec3 u = glm::length(up) < kEpsilon ? kUp : glm::normalize(up);
    // With up along forward the cross product below would be zero and could not be normalised.
    if (std::abs(glm::dot(f, u)) > 1.0f - 1e-6f) {
        u = std::abs(f.y) < 0.9f ? kUp : kForward;
    }
    // The order matters: y cross z gives +x, and swapping the two would point right to the left.
    Vec3 right = glm::normalize(glm::cross(u, f));
    Vec3 trueUp = glm::cross(f, right);
    return Normalized(glm::quat_cast(glm::mat3(right, trueUp, f)));
}

Quat Normalized(Quat q) {
    float length = std::sqrt(glm::dot(q, q));
    if (length < kEpsilon) return IdentityRotation();
    return q / length;
}

Quat Lerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping one when the dot is negative picks the shorter arc.
    if (glm::dot(from, to) < 0.0f) to = -to;
    Quat blended(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                 from.z + (to.z - from.z) * t);
    return Normalized(blended);
}

Quat Slerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    from = Normalized(from);
    to = Normalized(to);
    float cosTheta = glm::dot(from, to);
    if (cosTheta < 0.0f) {
        to = -to;
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations sinTheta is close to zero and the weights below would break down.
    if (cosTheta > 1.0f - 1e-6f) return Lerp(from, to, t);
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    // theta is half the turn between the two: for 120 degrees it is 60, and at t = 0.5 both
    // weights are sin 30 / sin 60, about 0.577.
    float a = std::sin((1.0f - t) * theta) / sinTheta;
    float b = std::sin(t * theta) / sinTheta;
    return Normalized(from * a + to * b);
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) { return from + (to - from) * Clamp01(t); }

float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    // A step of 5 over a distance of 3 lands on the target exactly.
    if (distance <= maxDistance || distance < kEpsilon) return target;
    return current + delta / distance * maxDistance;
}

float Angle(Vec3 from, Vec3 to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0.0f;
    float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

float Angle(Quat from, Quat to) {
    // The dot is the cosine of half the angle, hence the doubling below; abs makes q and -q count
    // as equal.
    float dot = std::min(std::abs(glm::dot(Normalized(from), Normalized(to))), 1.0f);
    // Differences below about 0.16 degrees come out as 0.
    return dot > 1.0f - 1e-6f ? 0.0f : glm::degrees(2.0f * std::acos(dot));
}

}  // namespace engine
