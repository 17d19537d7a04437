#include "enemy/MonsterHeadLook.h"

#include "enemy/Enemy.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

constexpr engine::Vec3 kAimAbovePlayer{0.0f, 3.0f, 0.0f};
constexpr float kTurnPerFrame = 0.15f;  // of the remaining turn, every frame, whatever its length

// The neck while a death sequence runs, slightly turned.
engine::Quat DyingPose() {
    return engine::Euler(5.4461f, -1.3283f, 1.3698f);
}

}  // namespace

void MonsterHeadLook::Update() {
    const engine::Vec3 toAim = player->position() + kAimAbovePlayer - neckBone->position();
    const float length = glm::length(toAim);
    lookVector = length > 0.0f ? toAim / length : engine::Vec3(0.0f);

    if (!Tracks()) {
        neckBone->SetLocalRotation(Enemy::dying ? DyingPose() : engine::IdentityRotation());
        return;
    }
    // The rig's neck runs along its up axis: point that at the aim point, its forward as nearly up as
    // that allows.
    lookDirection = engine::LookRotation(-lookVector, engine::kUp);
    lookRotation = engine::LookRotation(lookDirection * engine::kUp, lookVector);
    neckBone->SetRotation(engine::Lerp(neckBone->rotation(), lookRotation, kTurnPerFrame));
}

bool MonsterHeadLook::Tracks() const {
    return skinnedRenderer->isVisible() && Enemy::trackingPlayer && !Enemy::dying &&
           glm::dot(transform().forward(), lookVector) > 0.0f;
}

void RegisterMonsterHeadLook(engine::TypeRegistry& registry) {
    registry.Add<MonsterHeadLook>("MonsterHeadLook")
        .Field("neckBone", &MonsterHeadLook::neckBone)
        .Field("player", &MonsterHeadLook::player)
        .Field("skinnedRenderer", &MonsterHeadLook::skinnedRenderer)
        .State("lookVector", &MonsterHeadLook::lookVector)
        .State("lookDirection", &MonsterHeadLook::lookDirection)
        .State("lookRotation", &MonsterHeadLook::lookRotation);
}

}  // namespace game
