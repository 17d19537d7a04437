/*
 * Turns input into one displacement per frame for the character controller, then into new body and
 * camera rotations. Update settles the vertical speed first, lets Climb override it on a ladder,
 * moves and only then looks, so a step follows the facing of the frame before. The trigger
 * callbacks leave behind what Climb depends on: whether the body is in a ladder and how high that
 * ladder reaches. Start has to run before Update, since it finds the controller, body and camera.
 */
#include "player/FirstPersonController.h"

#include <glm/gtx/norm.hpp>

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Toggle.h"
#include "player/HeadBobber.h"
#include "player/RotationClamp.h"

namespace game {
namespace {

constexpr float kFeetBelowBody = 1.5f;
constexpr float kTopMargin = 0.5f;
constexpr float kTopRayLength = 5.0f;
// A world direction: the test at the ladder's top does not turn with the body.
constexpr engine::Vec3 kTopRayDirection{-1.0f, 0.0f, 0.0f};
// Equals the starting value of colMax and lies below the ladder tops it is compared with, so the
// next ladder entered sets its own.
constexpr float kNoLadderTop = -100.0f;

}  // namespace

void FirstPersonController::OnEnable() {
    currentSpeed = 0.0f;
}

void FirstPersonController::OnDisable() {
    // The speed is static and Update no longer refreshes it, so without this the last walking
    // speed would stay readable while the component is off.
    currentSpeed = 0.0f;
}

// The targets start from the present poses; left at identity, the first look would snap the view
// away from how the scene placed it.
void FirstPersonController::Start() {
    controller = gameObject().GetComponent<engine::CharacterController>();
    _character = gameObject();
    // The camera must stay the first child, or the pitch would turn some other object.
    _camera = transform().GetChild(0)->gameObject();
    characterTargetRot = transform().localRotation();
    cameraTargetRot = _camera->transform().localRotation();
}

void FirstPersonController::Update() {
    const float dt = engine::Time::deltaTime();

    // On the ground the speed is set, not accumulated, so a long walk builds up no fall speed.
    // With gravity 10 and 0.02 s frames, leaving an edge continues from -10 to -10.2.
    yVelocity = controller->isGrounded() ? -gravity : yVelocity - gravity * dt;

    engine::Vec2 planar(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    // Two full axes have length 1.41, which would make diagonals faster. Shorter deflections are
    // left alone, so a half-pushed stick still walks at half speed.
    if (glm::length2(planar) > 1.0f) planar = glm::normalize(planar);
    planar *= speed * dt;
    float forwardStep = planar.y;

    // Must come before the step is built, because Climb also overwrites yVelocity. Without forward
    // input the gravity above stands, so the body sinks on the ladder.
    if (climbing && engine::Input::GetAxis("Vertical") > 0.0f) forwardStep = Climb(forwardStep);

    if (!headBobber->isEnabled() && headBobberToggle->isOn()) headBobber->enabled = true;

    // Stops both moving and looking, though yVelocity has already advanced by then.
    if (!controller->isEnabled()) return;

    const engine::Vec3 localStep(planar.x, yVelocity * dt, forwardStep);
    // The step is in the body's own axes, so it is rotated into the world before the move.
    controller->Move(transform().rotation() * localStep);
    LookRotation();
    currentSpeed = glm::length2(controller->velocity());
}

float FirstPersonController::Climb(float forwardStep) {
    const float feetHeight = transform().position().y - kFeetBelowBody;
    // With a ladder top at 6 the climb ends once the feet pass 5.5, which is when the body's
    // origin passes 7.
    if (feetHeight > colMax - kTopMargin) {
        // At the top: hang there, and step off forward only where nothing stands beside the ladder.
        if (headBobber->isEnabled()) headBobber->enabled = false;
        yVelocity = 0.0f;
        return engine::Physics::Raycast(transform().position(), kTopRayDirection, kTopRayLength)
                   ? 0.0f
                   : forwardStep;
    }
    // Below the top, pushing forward climbs straight up instead of walking into the ladder.
    yVelocity = climbingSpeed;
    // The forward step is dropped; the sideways step in Update still applies.
    return 0.0f;
}

// Input is added to the stored targets, not to the current pose, so smoothing delays a turn but
// loses none of it.
void FirstPersonController::LookRotation() {
    const float yaw = engine::Input::GetAxis("Mouse_X") * XSensitivity;
    const float pitch = engine::Input::GetAxis("Mouse_Y") * YSensitivity;

    characterTargetRot = characterTargetRot * engine::AngleAxis(yaw, engine::kUp);
    cameraTargetRot = cameraTargetRot * engine::AngleAxis(-pitch, engine::kRight);
    if (clampVerticalRotation) cameraTargetRot = ClampRotationAroundXAxis(cameraTargetRot);

    engine::Transform& body = _character->transform();
    engine::Transform& camera = _camera->transform();
    if (smooth) {
        // At smoothTime 5 and a 0.02 s frame this is 0.1: a tenth of the remaining angle.
        const float fraction = smoothTime * engine::Time::deltaTime();
        body.SetLocalRotation(engine::Slerp(body.localRotation(), characterTargetRot, fraction));
        camera.SetLocalRotation(engine::Slerp(camera.localRotation(), cameraTargetRot, fraction));
    } else {
        body.SetLocalRotation(characterTargetRot);
        camera.SetLocalRotation(cameraTargetRot);
    }
}

engine::Quat FirstPersonController::ClampRotationAroundXAxis(engine::Quat q) const {
    // The qualifier is needed: the member of the same name hides the free function here.
    return game::ClampRotationAroundXAxis(q, MinimumX, MaximumX);
}

void FirstPersonController::SetRotation(engine::Quat rot) {
    // Setting the transform alone would not last, as the next LookRotation steers back to the
    // target.
    characterTargetRot = rot;
    transform().SetLocalRotation(rot);
}

void FirstPersonController::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Ladder")) return;
    const float top = other.bounds().max().y;
    // Only ever raised here, so among overlapping ladder volumes the highest top counts.
    if (top > colMax) colMax = top;
}

void FirstPersonController::OnTriggerStay(engine::Collider& other) {
    // Set on every stay and not just on entry: leaving one of two overlapping ladders clears the
    // flag, and the other sets it again.
    if (other.gameObject().CompareTag("Ladder")) climbing = true;
}

void FirstPersonController::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().CompareTag("Ladder")) {
        climbing = false;
    } else if (other.gameObject().name == "bs") {
        // Forgets the old top so that a lower ladder can set its own; leaving the ladder itself
        // keeps it.
        colMax = kNoLadderTop;
    }
}

// Update uses the controller, the head bobber and its toggle without a null test, so they need to
// stay marked as required.
void RegisterFirstPersonController(engine::TypeRegistry& registry) {
    registry.Add<FirstPersonController>("FirstPersonController")
        .RequireComponent<engine::CharacterController>()
        .Field("speed", &FirstPersonController::speed)
        .Field("gravity", &FirstPersonController::gravity)
        .State("controller", &FirstPersonController::controller)
        .State("yVelocity", &FirstPersonController::yVelocity)
        .Field("XSensitivity", &FirstPersonController::XSensitivity)
        .Field("YSensitivity", &FirstPersonController::YSensitivity)
        .Field("clampVerticalRotation", &FirstPersonController::clampVerticalRotation)
        .Field("MinimumX", &FirstPersonController::MinimumX)
        .Field("MaximumX", &FirstPersonController::MaximumX)
        .Field("smooth", &FirstPersonController::smooth)
        .Field("smoothTime", &FirstPersonController::smoothTime)
        .State("characterTargetRot", &FirstPersonController::characterTargetRot)
        .State("cameraTargetRot", &FirstPersonController::cameraTargetRot)
        .State("_character", &FirstPersonController::_character)
        .State("_camera", &FirstPersonController::_camera)
        .Field("headBobber", &FirstPersonController::headBobber)
        .Required()
        .Field("headBobberToggle", &FirstPersonController::headBobberToggle)
        .Required()
        .Field("climbingSpeed", &FirstPersonController::climbingSpeed)
        .State("climbing", &FirstPersonController::climbing)
        .State("colMax", &FirstPersonController::colMax)
        .Static("currentSpeed", &FirstPersonController::currentSpeed);
}

}  // namespace game
