#include "enemy/EnemyTypes.h"

#include "enemy/Enemy.h"
#include "enemy/MonsterHeadLook.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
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
        .Field("goToPlayerTimer", &Enemy::goToPlayerTimer)
        .Field("goToPlayer", &Enemy::goToPlayer)
        .Field("goToPlayerTime", &Enemy::goToPlayerTime)
        .Field("timer", &Enemy::timer)
        .Field("animationMultiplier", &Enemy::animationMultiplier)
        .Field("movingHash", &Enemy::movingHash)
        .Field("moving", &Enemy::moving)
        .Field("playerInSight", &Enemy::playerInSight)
        .Field("playerCol", &Enemy::playerCol)
        .Field("deathSequence", &Enemy::deathSequence)
        .Field("lastAlertSound", &Enemy::lastAlertSound)
        .Field("hunting", &Enemy::hunting)
        .ReadOnly("heading", &Enemy::heading)
        .Operation("PauseEnemy", &Enemy::PauseEnemy)
        .Operation("EnableHearing", &Enemy::EnableHearing)
        .Static("dying", &Enemy::dying)
        .Static("trackingPlayer", &Enemy::trackingPlayer);

    registry.Add<MonsterHeadLook>("MonsterHeadLook")
        .Field("neckBone", &MonsterHeadLook::neckBone)
        .Field("player", &MonsterHeadLook::player)
        .Field("skinnedRenderer", &MonsterHeadLook::skinnedRenderer)
        .Field("lookVector", &MonsterHeadLook::lookVector)
        .Field("lookDirection", &MonsterHeadLook::lookDirection)
        .Field("lookRotation", &MonsterHeadLook::lookRotation);
}

}  // namespace game
