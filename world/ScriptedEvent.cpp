/*
 * Stages scares as timed sequences and remembers some of them in the store. Start launches the
 * fade, finds the components that the scares use and, if the store holds 1 under the object's
 * name, puts the scene straight into its end state. A player entering the trigger starts a run of
 * Trigger, which takes the flagged kinds in a fixed order: monster scare, gate crash, scream. The
 * progress of the gate crash lies in which of its three colliders is enabled. Combined kinds share
 * the one store key, so a stored 1 restores them together.
 */
#include "world/ScriptedEvent.h"

#include "core/MainMenu.h"
#include "core/NoiseListener.h"
#include "core/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "player/FirstPersonController.h"

namespace game {
namespace {

constexpr float kFadePitch = 75.0f;      // degrees down while the fade runs
// Added to kFadePitch: a curve value of 1 gives 75 + 2 * 1 = 77 degrees, a value of 0 gives 75.
constexpr float kFadePitchSwing = 2.0f;  // extra degrees down per unit of the curve
constexpr float kBreathingStart = 3.0f;  // seconds into the breathing clip

engine::Color OverlayColor(float alpha) {
    return {0.0f, 0.0f, 0.0f, alpha};
}

// Holds the camera at a pitch of `degrees` down and gives the controller the same pitch: the controller
// rewrites the pitch from its target every frame, so the view stays put when the fade lets go of it.
void HoldPitch(engine::Transform& camera, FirstPersonController* controller, float degrees) {
    const engine::Quat pitch = engine::Euler(degrees, 0.0f, 0.0f);
    camera.SetLocalRotation(pitch);
    if (controller) controller->cameraTargetRot = pitch;
}

}  // namespace

void ScriptedEvent::Start() {
    if (fadeIn) StartSequence(FadeIn());
    if (monsterScare) {
        monsterAnimator_ = monster->GetComponentInChildren<engine::Animator>(true);
        monsterAgent_ = monster->GetComponent<engine::NavMeshAgent>();
        movingHash_ = engine::Animator::StringToHash("moving");
        SetMoving();
    }
    // The sphere must be found before the restore below, which switches it off.
    if (bigMonster) sphere_ = gameObject().GetComponent<engine::SphereCollider>();
    if (engine::Store::GetInt(gameObject().name, SaveKeys::kAbsent) == 1) RestoreEndState();
}

// Applies the outcome of a past run without its sounds and waits, and without giving the monster a
// destination. The flags are tested independently, so combined kinds are all restored.
void ScriptedEvent::RestoreEndState() {
    if (monsterScare) gameObject().SetActive(false);
    if (gateCrash) {
        gateCrashCol0->enabled = false;
        gateCrashCol1->enabled = false;
        gateCrashCol2->enabled = false;
        closedGate->SetActive(false);
        openGate->SetActive(true);
        enemy->SetActive(true);
        enemyAudio->SetActive(false);
        enemyAudio2->SetActive(false);
    }
    if (bigMonster && sphere_) sphere_->enabled = false;
}

engine::Sequence ScriptedEvent::FadeIn() {
    engine::Camera* camera = engine::Camera::main();
    engine::Transform& view = camera->transform();
    // The controller is looked for on the camera's parent. Without one, HoldPitch turns the camera
    // alone.
    FirstPersonController* controller =
        view.parent() ? view.parent()->gameObject().GetComponent<FirstPersonController>() : nullptr;
    float t = 0.0f;
    fadeInImage->color = engine::Color::Black();
    while (t < 1.0f) {
        // Advancing before evaluating lets the last pass draw the curve's end: 0.99 + 0.02 gives
        // 1.01, which is still shown, and then the loop stops. fadeInSpeed must be above 0, or t
        // never reaches 1.
        t += engine::Time::deltaTime() * fadeInSpeed;
        const float c = fadeInCurve.Evaluate(t);
        fadeInImage->color = OverlayColor(c);
        HoldPitch(view, controller, kFadePitch + kFadePitchSwing * c);
        co_await engine::NextFrame();
    }
    // Clears the overlay whatever value the curve ends on.
    fadeInImage->color = engine::Color::Clear();
    (MainMenu::rightLeft ? rightUI : leftUI)->SetActive(true);
}

void ScriptedEvent::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) StartSequence(Trigger());
}

engine::Sequence ScriptedEvent::Trigger() {
    if (monsterScare) {
        // Stored before the first wait, so a scene left during the delay still counts the scare as
        // done.
        engine::Store::SetInt(gameObject().name, 1);
        if (skinnedRenderer) skinnedRenderer->enabled = true;
        co_await engine::Seconds(delay);
        SetMoving();
        breathingSound->SetTime(kBreathingStart);
        breathingSound->Play();
        crawlingSound->Play();
        co_await engine::NextFrame();
        monsterAgent_->SetDestination(target->position());
        // Counted from the motion, not the entry: with a delay of 2 and a duration of 10 the
        // object goes about 12 seconds after the player came in.
        co_await engine::Seconds(duration);
        // This stops the object's other runs; this one goes on to its end.
        gameObject().SetActive(false);
    }
    // The first two gate stages end the run here, so an object that also has bigMonster set does
    // not scream before the crash.
    if (gateCrash && !AdvanceGateCrash()) co_return;
    if (bigMonster) Scream();
}

// Takes the first enabled collider as the current stage and passes the turn to the next one. The
// early returns keep it to one stage per call: without them the collider just enabled would be
// handled in the same entry. The third stage returns true, as does a call with all three disabled,
// so the run goes on.
bool ScriptedEvent::AdvanceGateCrash() {
    if (gateCrashCol0->isEnabled()) {
        enemyAudio2->SetActive(false);
        enemyAudio->GetComponent<engine::AudioSource>()->Play();
        gateCrashCol0->enabled = false;
        gateCrashCol1->enabled = true;
        return false;
    }
    if (gateCrashCol1->isEnabled()) {
        gateCrashCol1->enabled = false;
        gateCrashCol2->enabled = true;
        return false;
    }
    if (gateCrashCol2->isEnabled()) Crash();
    return true;
}

// Disables the last collider first, which leaves none of the three enabled, so later entries find
// no stage to play.
void ScriptedEvent::Crash() {
    gateCrashCol2->enabled = false;
    closedGate->SetActive(false);
    openGate->SetActive(true);
    gateCrashAudio->Play();
    // Activating the monster starts it; its hunting then stores the release under "Gate Crash".
    enemy->SetActive(true);
    if (auto* released = enemy->GetComponent<NoiseListener>())
        released->NewDestination(enemyTarget->position());
    enemyAudio->SetActive(false);
    enemyAudio2->SetActive(false);
}

// Stores the scream at once and switches the sphere off, so that neither a later entry through it
// nor a restored scene plays it again.
void ScriptedEvent::Scream() {
    engine::Store::SetInt(gameObject().name, 1);
    scream->Play();
    if (sphere_) sphere_->enabled = false;
}

void ScriptedEvent::SetMoving() {
    monsterAnimator_->SetBool(movingHash_, true);
}

// The save key is declared as the object's name, the same key that Start reads and that Trigger
// and Scream write. Renaming an object therefore detaches it from its stored state.
void RegisterScriptedEvent(engine::TypeRegistry& registry) {
    registry.Add<ScriptedEvent>("ScriptedEvent")
        .Field("fadeIn", &ScriptedEvent::fadeIn)
        .Field("fadeInCurve", &ScriptedEvent::fadeInCurve)
        .Field("fadeInImage", &ScriptedEvent::fadeInImage)
        .Field("fadeInSpeed", &ScriptedEvent::fadeInSpeed)
        .Field("rightUI", &ScriptedEvent::rightUI)
        .Field("leftUI", &ScriptedEvent::leftUI)
        .Field("monsterScare", &ScriptedEvent::monsterScare)
        .Field("monster", &ScriptedEvent::monster)
        .Field("target", &ScriptedEvent::target)
        .Field("delay", &ScriptedEvent::delay)
        .Field("duration", &ScriptedEvent::duration)
        .Field("breathingSound", &ScriptedEvent::breathingSound)
        .Field("crawlingSound", &ScriptedEvent::crawlingSound)
        .Field("skinnedRenderer", &ScriptedEvent::skinnedRenderer)
        .Field("gateCrash", &ScriptedEvent::gateCrash)
        .Field("gateCrashAudio", &ScriptedEvent::gateCrashAudio)
        .Field("enemy", &ScriptedEvent::enemy)
        .Field("enemyAudio", &ScriptedEvent::enemyAudio)
        .Field("enemyAudio2", &ScriptedEvent::enemyAudio2)
        .Field("enemyTarget", &ScriptedEvent::enemyTarget)
        .Field("gateCrashCol0", &ScriptedEvent::gateCrashCol0)
        .Field("gateCrashCol1", &ScriptedEvent::gateCrashCol1)
        .Field("gateCrashCol2", &ScriptedEvent::gateCrashCol2)
        .Field("closedGate", &ScriptedEvent::closedGate)
        .Field("openGate", &ScriptedEvent::openGate)
        .Field("bigMonster", &ScriptedEvent::bigMonster)
        .Field("scream", &ScriptedEvent::scream)
        .Field("breathing", &ScriptedEvent::breathing)
        .SaveKeyObjectName();
}

}  // namespace game
