#include "enemy/Enemy.h"

#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "player/PlayerInteraction.h"

namespace game {
namespace {

// Closer than this along its path, the agent has arrived.
constexpr float kArrivalDistance = 1.0f;
constexpr float kPathCheckWait = 3.0f;

}  // namespace

void Enemy::Start() {
    // A game lost on its last day never reaches the end of its death sequence, and the last game's final
    // perception tick may have tracked the player: neither flag may carry into this game's first frames.
    dying = false;
    trackingPlayer = false;
    playerCol = player->gameObject().GetComponent<engine::CharacterController>();
    playerInteraction_ = player->gameObject().GetComponent<PlayerInteraction>();
    movingHash = engine::Animator::StringToHash("moving");
    agent->speed = speed;
    animator->speed = speed / animationMultiplier;
    StartSequence(Hunting());
}

void Enemy::Update() {
    goToPlayerTimer += engine::Time::deltaTime();
    if (goToPlayerTimer > goToPlayerTime) {
        goToPlayerTimer = 0.0f;
        goToPlayer = true;
    }
    if (!deathSequence) Navigate();
}

void Enemy::Navigate() {
    if (agent->remainingDistance() < kArrivalDistance) {
        // The chase sound of the last chase ends with its current play.
        if (chasingSound->loop) chasingSound->loop = false;
        timer += engine::Time::deltaTime();
        if (timer > waitDuration) ChooseRoamingDestination();
    }
    FollowMotion();
}

void Enemy::ChooseRoamingDestination() {
    timer = 0.0f;
    // Both draws are made even when the visit to the player replaces them, so that the random sequence
    // does not depend on the visits.
    const int x = engine::Random::Range(kRoamMinX, kRoamEndX);
    const int z = engine::Random::Range(kRoamMinZ, kRoamEndZ);
    engine::Vec3 destination(static_cast<float>(x), 0.0f, static_cast<float>(z));
    if (goToPlayer) {
        goToPlayerTimer = 0.0f;
        goToPlayer = false;
        destination = player->position();
    }
    HeadFor(destination);
    StartSequence(PathCheck());
}

void Enemy::FollowMotion() {
    const engine::Vec3 velocity = agent->velocity();
    if (glm::dot(velocity, velocity) < kMovingSquaredSpeed) {
        if (crawlingSound->isPlaying()) crawlingSound->Pause();
        animator->speed = 1.0f;
        animator->SetBool(movingHash, false);
        moving = false;
        return;
    }
    if (moving) return;
    if (!crawlingSound->isPlaying()) crawlingSound->Play();
    moving = true;
    animator->speed = speed / animationMultiplier;
    animator->SetBool(movingHash, true);
}

void Enemy::HeadFor(engine::Vec3 point) {
    heading_ = point;
    agent->SetDestination(point);
}

engine::Sequence Enemy::PathCheck() {
    co_await engine::Seconds(kPathCheckWait);
    // The agent's own path always ends where it can get to, so the check asks again for the point it
    // was sent to: a destination it cannot reach gives a path that stops short.
    const engine::NavMeshPathStatus status =
        engine::NavMesh::CalculatePath(transform().position(), heading_, checkPath_);
    co_await engine::Seconds(kPathCheckWait);
    if (status != engine::NavMeshPathStatus::PathComplete) HeadFor(transform().position());
}

void Enemy::NewDestination(engine::Vec3 _destination) {
    if (playerInSight) return;
    timer = 0.0f;
    HeadFor(_destination);
}

void Enemy::PauseEnemy(bool value) {
    agent->speed = value ? 0.0f : speed;
    hunting = !value;
}

void Enemy::EndDeathSequence() {
    agent->enabled = true;
    deathSequence = false;
}

void RegisterEnemy(engine::TypeRegistry& registry) {
    registry.Add<Enemy>("Enemy")
        .Field("agent", &Enemy::agent)
        .Field("animator", &Enemy::animator)
        .Field("waitDuration", &Enemy::waitDuration)
        .Field("speed", &Enemy::speed)
        .Field("huntingSpeed", &Enemy::huntingSpeed)
        .Field("player", &Enemy::player)
        .Field("sightDistance", &Enemy::sightDistance)
        .Field("sightFOV", &Enemy::sightFOV)
        .Field("hearDistance", &Enemy::hearDistance)
        .Field("hearMovementThreshold", &Enemy::hearMovementThreshold)
        .Field("deathDistance", &Enemy::deathDistance)
        .Field("chaseDelay", &Enemy::chaseDelay)
        .Field("hearingRadius", &Enemy::hearingRadius)
        .Field("hidingPlace", &Enemy::hidingPlace)
        .Field("letterClose", &Enemy::letterClose)
        .Field("letterUI", &Enemy::letterUI)
        .Field("killSound", &Enemy::killSound)
        .Field("killSound2", &Enemy::killSound2)
        .Field("crawlingSound", &Enemy::crawlingSound)
        .Field("breathingSound", &Enemy::breathingSound)
        .Field("alertedSound", &Enemy::alertedSound)
        .Field("chasingSound", &Enemy::chasingSound)
        .State("goToPlayerTimer", &Enemy::goToPlayerTimer)
        .State("goToPlayer", &Enemy::goToPlayer)
        .Field("goToPlayerTime", &Enemy::goToPlayerTime)
        .State("timer", &Enemy::timer)
        .State("animationMultiplier", &Enemy::animationMultiplier)
        .State("movingHash", &Enemy::movingHash)
        .State("moving", &Enemy::moving)
        .State("playerInSight", &Enemy::playerInSight)
        .State("playerCol", &Enemy::playerCol)
        .State("deathSequence", &Enemy::deathSequence)
        .State("lastAlertSound", &Enemy::lastAlertSound)
        .State("hunting", &Enemy::hunting)
        .ReadOnly("heading", &Enemy::heading)
        .Operation("PauseEnemy", &Enemy::PauseEnemy)
        .Operation("EnableHearing", &Enemy::EnableHearing)
        .Static("dying", &Enemy::dying)
        .Static("trackingPlayer", &Enemy::trackingPlayer);
}

}  // namespace game
