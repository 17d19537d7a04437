#include "engine/render/gl/ShadowViews.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {
namespace {

// Near plane of a light's perspective view, as a fraction of its range: close enough for what is held
// in front of a torch, far enough to keep depth precision over the range.
constexpr float kNearFraction = 0.005f;
constexpr float kMinNear = 0.05f;
// A spot map is a little wider than the cone, so the filtered edge of the map stays outside the light.
constexpr float kSpotMarginDegrees = 4.0f;
// How far behind the viewed part of the scene a directional map still catches casters.
constexpr float kDirectionalDepth = 100.0f;

Mat4 LookFrom(Vec3 eye, Vec3 direction) {
    const Vec3 forward = glm::normalize(direction);
    const Vec3 up = std::abs(forward.y) > 0.99f ? Vec3(0, 0, 1) : kUp;
    return glm::inverse(glm::translate(Mat4(1.0f), eye) * glm::mat4_cast(LookRotation(forward, up)));
}

Mat4 PerspectiveView(const LightData& light, Vec3 direction, float fieldOfViewDegrees) {
    const float range = std::max(light.range, 1e-2f);
    const float near = std::max(range * kNearFraction, kMinNear);
    const float fov = glm::radians(std::clamp(fieldOfViewDegrees, 1.0f, 170.0f));
    return glm::perspectiveLH_NO(fov, 1.0f, near, std::max(range, near * 2.0f)) *
           LookFrom(light.position, direction);
}

Mat4 DirectionalView(const LightData& light, const RenderFrame& frame, const ShadowViewSettings& settings) {
    const float half = std::max(settings.directionalDistance, 1.0f) * 0.5f;
    const Vec3 cameraForward = glm::normalize(Vec3(glm::inverse(frame.view)[2]));
    const Vec3 center = frame.cameraPosition + cameraForward * half;
    const Mat4 rotation = LookFrom(Vec3(0.0f), light.direction);
    // The centre in the light's axes, moved in steps of an eighth of the box, a whole number of texels:
    // texels stay put as the camera moves, and the map stays the same (and is not drawn again) until the
    // camera has moved a step.
    Vec3 local = Vec3(rotation * Vec4(center, 1.0f));
    const int resolution = std::max(settings.resolution, 8);
    const float step = 2.0f * half / static_cast<float>(resolution) * static_cast<float>(resolution / 8);
    local = glm::floor(local / step) * step;
    return glm::orthoLH_NO(local.x - half, local.x + half, local.y - half, local.y + half,
                           local.z - kDirectionalDepth, local.z + half) *
           rotation;
}

// A direction turned to the nearest whole step of heading and elevation: a point light's map then stays
// the same (and is kept) while the camera turns a little, and is drawn again only past a step.
constexpr float kAimStepDegrees = 15.0f;

Vec3 QuantisedDirection(Vec3 direction) {
    const Vec3 unit = glm::normalize(direction);
    const float step = glm::radians(kAimStepDegrees);
    const float heading = std::round(std::atan2(unit.x, unit.z) / step) * step;
    const float elevation = std::round(std::asin(std::clamp(unit.y, -1.0f, 1.0f)) / step) * step;
    return {std::cos(elevation) * std::sin(heading), std::sin(elevation),
            std::cos(elevation) * std::cos(heading)};
}

// The distance that orders the candidates.
float Distance(const LightData& light, Vec3 camera) {
    return light.directional ? -1.0f : glm::length(light.position - camera);
}

}  // namespace

void ChooseShadowViews(RenderFrame& frame, const Frustum& view, const ShadowViewSettings& settings) {
    frame.shadowCount = 0;
    std::array<float, kMaxShadowedLights> distances{};
    for (std::size_t i = 0; i < frame.lights.size(); ++i) {
        LightData& light = frame.lights[i];
        light.shadowLayer = -1;
        if (!light.shadows) continue;
        if (!light.directional && !view.IntersectsSphere(light.position, light.range)) continue;
        const float distance = Distance(light, frame.cameraPosition);
        int slot = frame.shadowCount;
        if (slot == kMaxShadowedLights) {
            if (distance >= distances[kMaxShadowedLights - 1]) continue;
            slot = kMaxShadowedLights - 1;
        } else {
            ++frame.shadowCount;
        }
        // Insertion after every equal distance keeps the frame's order among equals.
        for (; slot > 0 && distances[slot - 1] > distance; --slot) {
            distances[slot] = distances[slot - 1];
            frame.shadows[slot] = frame.shadows[slot - 1];
        }
        distances[slot] = distance;
        frame.shadows[slot].light = static_cast<int>(i);
    }

    for (int layer = 0; layer < frame.shadowCount; ++layer) {
        ShadowView& shadow = frame.shadows[layer];
        LightData& light = frame.lights[static_cast<std::size_t>(shadow.light)];
        light.shadowLayer = layer;
        if (light.directional) {
            shadow.viewProjection = DirectionalView(light, frame, settings);
        } else if (light.spotAngle > 0.0f) {
            shadow.viewProjection =
                PerspectiveView(light, light.direction, light.spotAngle + kSpotMarginDegrees);
        } else {
            // Toward the point in front of the camera as far away as the light.
            const Vec3 cameraForward = glm::normalize(Vec3(glm::inverse(frame.view)[2]));
            const float reach = glm::length(light.position - frame.cameraPosition);
            Vec3 toward = frame.cameraPosition + cameraForward * reach - light.position;
            if (glm::length(toward) < 1e-3f) toward = cameraForward;
            shadow.viewProjection =
                PerspectiveView(light, QuantisedDirection(toward), kPointShadowFieldOfView);
        }
    }
}

}  // namespace engine::gl
