#include "player/RotationClamp.h"

#include <cmath>

namespace game {
namespace {

constexpr float kDoubleRadiansToDegrees = 114.59156f;  // 360 / π: 2·atan(x) in degrees
constexpr float kHalfDegreesToRadians = 0.008726646f;  // π / 360: half an angle in radians

}  // namespace

engine::Quat ClampRotationAroundXAxis(engine::Quat q, float minimumDegrees, float maximumDegrees) {
    const float x = q.x / q.w;
    const float y = q.y / q.w;
    const float z = q.z / q.w;
    // Low bound first, then high, so limits configured the wrong way round still give a defined angle.
    float angle = kDoubleRadiansToDegrees * std::atan(x);
    if (angle < minimumDegrees) angle = minimumDegrees;
    if (angle > maximumDegrees) angle = maximumDegrees;
    return engine::Quat(1.0f, std::tan(kHalfDegreesToRadians * angle), y, z);
}

}  // namespace game
