#pragma once
// Walks the player's body with the movement axes, applies gravity, climbs inside "Ladder" volumes, turns
// the body (yaw) and its first child, the camera (pitch), with the look axes, and publishes the squared
// speed of the body for the monster's hearing. Switches the head bob on and off. Saves nothing.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class CharacterController;
class Toggle;
class TypeRegistry;
}  // namespace engine

namespace game {

class HeadBobber;

class FirstPersonController : public engine::Behaviour {
public:
    // Squared length of the body's velocity after the last move, units²/s²; 0 on every enable and disable.
    static inline float currentSpeed = 0.0f;

    // Walking and gravity.
    float speed = 10.0f;    // units per second at full deflection
    float gravity = 10.0f;  // units per second squared; also the downward speed while grounded
    // The body's controller, found at Start.
    engine::Ref<engine::CharacterController> controller;
    float yVelocity = 0.0f;  // negative is down

    // Looking.
    float XSensitivity = 2.0f;  // degrees of yaw per unit of "Mouse_X" per frame
    float YSensitivity = 2.0f;  // degrees of pitch per unit of "Mouse_Y" per frame
    bool clampVerticalRotation = true;
    float MinimumX = -90.0f;
    float MaximumX = 90.0f;
    bool smooth = false;
    float smoothTime = 5.0f;  // easing fraction per frame = smoothTime × frame time
    // The rotations the look axes steer toward, starting from the poses at Start.
    engine::Quat characterTargetRot = engine::IdentityRotation();
    engine::Quat cameraTargetRot = engine::IdentityRotation();  // may hold an unnormalised clamp result
    // Found at Start: the body and its first child.
    engine::Ref<engine::GameObject> _character;
    engine::Ref<engine::GameObject> _camera;

    // Head bob.
    engine::Ref<HeadBobber> headBobber;
    engine::Ref<engine::Toggle> headBobberToggle;

    // Ladders.
    float climbingSpeed = 0.0f;  // upward speed while climbing, units per second
    bool climbing = false;       // inside a "Ladder" volume
    float colMax = -100.0f;      // highest ladder top entered since the last "bs" volume was left

    // Faces the body along `rot` at once, also when smoothing; the camera's pitch is left as it is.
    void SetRotation(engine::Quat rot);
    // The pitch clamp with this controller's limits.
    engine::Quat ClampRotationAroundXAxis(engine::Quat q) const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    // Turns the top of a ladder into a stop or a step-off; otherwise climbs. Returns the forward step.
    float Climb(float forwardStep);
    void LookRotation();
};

void RegisterFirstPersonController(engine::TypeRegistry& registry);

}  // namespace game
