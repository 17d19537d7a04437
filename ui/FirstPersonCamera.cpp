/*
 * Turns mouse movement into two accumulated target rotations, yaw for the object and pitch for its
 * first child, and applies them each frame. Start must run first, since it finds both objects and
 * seeds the targets. LookRotation then turns the targets, limits them, and sets the transforms to
 * them directly or eases towards them.
 */
#include "ui/FirstPersonCamera.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "player/RotationClamp.h"

namespace game {
namespace {

constexpr float kDoubleRadiansToDegrees = 114.59156f;  // 360 / π: 2·atan(y) in degrees
constexpr float kHalfDegreesToRadians = 0.008726646f;  // π / 360: half an angle in radians

}  // namespace

void FirstPersonCamera::Start() {
    _character = &gameObject();
    // The camera has to be the first child in the hierarchy.
    _camera = &transform().GetChild(0)->gameObject();
    // Starting from the present rotations keeps the view from jumping to the identity on the first
    // frame.
    characterTargetRot = _character->transform().localRotation();
    cameraTargetRot = _camera->transform().localRotation();
}

void FirstPersonCamera::LookRotation() {
    const float yaw = engine::Input::GetAxis("Mouse_X") * XSensitivity;
    const float pitch = engine::Input::GetAxis("Mouse_Y") * YSensitivity;
    // Multiplying on the right turns about the target's own axis. The pitch is negated, so a
    // positive "Mouse_Y" lowers the angle about x.
    characterTargetRot = characterTargetRot * engine::AngleAxis(yaw, {0.0f, 1.0f, 0.0f});
    cameraTargetRot = cameraTargetRot * engine::AngleAxis(-pitch, {1.0f, 0.0f, 0.0f});
    // The stored target itself is limited, so movement past a limit isn't saved up and turning
    // back responds at once.
    if (clampVerticalRotation) cameraTargetRot = ClampRotationAroundXAxis(cameraTargetRot);
    if (clampHorizontalRotation) characterTargetRot = ClampRotationAroundYAxis(characterTargetRot);

    engine::Transform& character = _character->transform();
    engine::Transform& camera = _camera->transform();
    // The clamps return quaternions with w = 1, so unit-length copies are applied. The stored
    // targets can keep their scale, since the yaw clamp divides by w anyway.
    const engine::Quat characterTarget = glm::normalize(characterTargetRot);
    const engine::Quat cameraTarget = glm::normalize(cameraTargetRot);
    if (smooth) {
        // The share of the remaining turn closed this frame: with smoothTime 5 and a frame of
        // 0.016 s, 0.08.
        const float t = smoothTime * engine::Time::deltaTime();
        character.SetLocalRotation(engine::Slerp(character.localRotation(), characterTarget, t));
        camera.SetLocalRotation(engine::Slerp(camera.localRotation(), cameraTarget, t));
    } else {
        character.SetLocalRotation(characterTarget);
        camera.SetLocalRotation(cameraTarget);
    }
}

engine::Quat FirstPersonCamera::ClampRotationAroundXAxis(engine::Quat q) const {
    // The qualifier is needed: the member of the same name hides the free function.
    return game::ClampRotationAroundXAxis(q, MinimumX, MaximumX);
}

engine::Quat FirstPersonCamera::ClampRotationAroundYAxis(engine::Quat q) const {
    // Dividing by w leaves y as the tangent of half the yaw. At 120° y / w is 1.732, whose
    // arctangent of 60° doubles to 120; a MaximumY of 90 cuts that to 90, and tan(45°) makes the
    // new y 1.
    const float x = q.x / q.w;
    const float y = q.y / q.w;
    const float z = q.z / q.w;
    float angle = kDoubleRadiansToDegrees * std::atan(y);
    if (angle < MinimumY) angle = MinimumY;
    if (angle > MaximumY) angle = MaximumY;
    return engine::Quat(1.0f, x, std::tan(kHalfDegreesToRadians * angle), z);
}

void RegisterFirstPersonCamera(engine::TypeRegistry& registry) {
    registry.Add<FirstPersonCamera>("FirstPersonCamera")
        .Field("XSensitivity", &FirstPersonCamera::XSensitivity)
        .Field("YSensitivity", &FirstPersonCamera::YSensitivity)
        .Field("clampVerticalRotation", &FirstPersonCamera::clampVerticalRotation)
        .Field("clampHorizontalRotation", &FirstPersonCamera::clampHorizontalRotation)
        .Field("MinimumX", &FirstPersonCamera::MinimumX)
        .Field("MaximumX", &FirstPersonCamera::MaximumX)
        .Field("MinimumY", &FirstPersonCamera::MinimumY)
        .Field("MaximumY", &FirstPersonCamera::MaximumY)
        .Field("smooth", &FirstPersonCamera::smooth)
        .Field("smoothTime", &FirstPersonCamera::smoothTime)
        .State("characterTargetRot", &FirstPersonCamera::characterTargetRot)
        .State("cameraTargetRot", &FirstPersonCamera::cameraTargetRot)
        .State("_character", &FirstPersonCamera::_character)
        .State("_camera", &FirstPersonCamera::_camera);
}

}  // namespace game
