// The monster's hunting sequence: once a second it measures where the player is and decides, in this
// order, whether it catches, sees or hears the player.

#include "core/MainMenu.h"
#include "core/SaveKeys.h"
#include "enemy/Enemy.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInteraction.h"

namespace game {
namespace {

constexpr float kTickInterval = 1.0f;
constexpr float kEyeHeight = 2.0f;
constexpr float kAlertInterval = 30.0f;        // seconds unseen before a sighting alerts again
constexpr float kCloseHearingSquared = 25.0f;  // any movement is heard within 5 units
constexpr float kRetreatTime = 60.0f;
constexpr float kReturnPoll = 3.0f;
constexpr float kReturnDistance = 50.0f;  // units of path between the player and the return point
constexpr float kStartHearing = 1.0f;
constexpr float kStartHearingTime = 15.0f;

}  // namespace

engine::Sequence Enemy::Hunting() {
    if (engine::Store::GetInt(SaveKeys::kGateCrash, 0) == 1) {
        // A continued game: the monster is already loose and heads into the level.
        co_await engine::Seconds(1.0f);
        HeadFor(kHuntingStart);
        StartSequence(PathCheck());
    } else {
        engine::Store::SetInt(SaveKeys::kGateCrash, 1);
        // Just released: it barely hears for a while, giving the player time to get away.
        hearDistance = kStartHearing;
        Invoke(&Enemy::EnableHearing, kStartHearingTime);
    }
    hunting = true;
    co_await engine::Seconds(kTickInterval);

    for (;;) {
        if (hunting) {
            const Reading reading = Measure();
            if (Catches(reading)) {
                BeginCatch();
                co_await engine::NextFrame();
                while (deathSequence) co_await engine::NextFrame();
                co_await engine::NextFrame();
                dying = false;
                agent->Warp(hidingPlace);
                co_await engine::Seconds(kRetreatTime);
                // Back only once the player is well away from the spot where they stood at this moment.
                const engine::Vec3 returnPoint = ReturnPoint();
                float pathLength = 0.0f;
                do {
                    pathLength = 0.0f;
                    const engine::NavMeshPathStatus status =
                        engine::NavMesh::CalculatePath(returnPoint, player->position(), returnPath_);
                    co_await engine::Seconds(kReturnPoll);
                    if (status == engine::NavMeshPathStatus::PathComplete) pathLength = returnPath_.Length();
                } while (pathLength < kReturnDistance);
                agent->Warp(returnPoint);
                // The catch tick goes on with what it measured then.
            }
            if (Sees(reading)) {
                trackingPlayer = true;
                if (AlertDue()) {
                    Alert();
                    co_await engine::Seconds(chaseDelay);
                }
                Chase(reading.destination);
            } else {
                LoseSight();
                Listen(reading);
            }
        }
        co_await engine::Seconds(kTickInterval);
    }
}

engine::Vec3 Enemy::EyePoint() const {
    return transform().position() + engine::Vec3(0.0f, kEyeHeight, 0.0f);
}

Enemy::Reading Enemy::Measure() const {
    Reading reading;
    const engine::Vec3 eye = EyePoint();
    reading.destination = player->position();
    reading.playerVector = reading.destination - eye;
    reading.squaredDistance = glm::dot(reading.playerVector, reading.playerVector);
    reading.squaredSightRange = sightDistance * sightDistance;
    reading.squaredHearingRange = hearDistance * hearDistance;
    reading.movement = FirstPersonController::currentSpeed;
    engine::RaycastHit hit;
    reading.aligned = reading.squaredDistance > 0.0f &&
                      engine::Physics::Raycast(eye, reading.playerVector, hit) &&
                      hit.collider->gameObject().CompareTag("Player");
    return reading;
}

bool Enemy::Catches(const Reading& reading) const {
    // Once the escape has begun the game is won: a catch now would report it lost. In practice the
    // monster chases but never catches.
    if (MainMenu::practice || !player->gameObject().activeInHierarchy() || playerInteraction_->Escaping())
        return false;
    if (!(reading.squaredDistance < deathDistance * deathDistance)) return false;
    // Pressed against the monster, the player's capsule swallows the eye point and the ray cannot hit it.
    return reading.aligned || playerCol->bounds().Contains(EyePoint());
}

bool Enemy::Sees(const Reading& reading) const {
    return reading.aligned && reading.squaredDistance < reading.squaredSightRange &&
           engine::Angle(transform().forward(), reading.playerVector) < sightFOV;
}

void Enemy::BeginCatch() {
    if (letterUI->activeSelf()) letterClose->Click();
    deathSequence = true;
    killSound->Play();
    killSound2->Play();
    chasingSound->Stop();
    agent->enabled = false;
    animator->SetBool(movingHash, false);
    playerInteraction_->StartNextDay();
    dying = true;
}

bool Enemy::AlertDue() const {
    return !playerInSight && engine::Time::timeSinceLevelLoad() - lastAlertSound > kAlertInterval;
}

void Enemy::Alert() {
    alertedSound->Play();
    chasingSound->loop = true;
    chasingSound->Play();
    agent->speed = 0.0f;
}

void Enemy::Chase(engine::Vec3 destination) {
    goToPlayer = false;
    goToPlayerTimer = 0.0f;
    playerInSight = true;
    lastAlertSound = engine::Time::timeSinceLevelLoad();
    timer = 0.0f;
    HeadFor(destination);
    animator->speed = huntingSpeed / animationMultiplier;
    agent->speed = huntingSpeed;
}

void Enemy::LoseSight() {
    playerInSight = false;
    // A chase falls back to the normal speed once the monster moves without sight; standing, it keeps it.
    const engine::Vec3 velocity = agent->velocity();
    if (agent->speed != speed && glm::dot(velocity, velocity) >= kMovingSquaredSpeed) {
        animator->speed = speed / animationMultiplier;
        agent->speed = speed;
    }
}

void Enemy::Listen(const Reading& reading) {
    const bool inRange = reading.squaredDistance < reading.squaredHearingRange;
    const bool loudEnough = reading.movement > hearMovementThreshold ||
                            (reading.squaredDistance < kCloseHearingSquared && reading.movement > 0.0f);
    trackingPlayer = inRange && loudEnough;
    if (!trackingPlayer) return;
    timer = 0.0f;
    HeadFor(reading.destination);
}

engine::Vec3 Enemy::ReturnPoint() const {
    engine::Vec3 point = player->position();
    // The level's layout: west of x = 10 and above -3 the point lies over the ground floor.
    if (point.y > -3.0f && point.x < 10.0f) point.y = 0.0f;
    return point;
}

}  // namespace game
