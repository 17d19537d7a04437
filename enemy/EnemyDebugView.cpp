// The monster's part of the debug view: its senses, its path and what it is doing, submitted each frame
// while DebugDraw is enabled.

#include "enemy/Enemy.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/DebugDraw.h"

namespace game {
namespace {

constexpr engine::Color kHearingColor{0.2f, 0.6f, 1.0f, 1.0f};   // noises of items
constexpr engine::Color kHearColor{1.0f, 1.0f, 0.2f, 1.0f};      // the player's movement
constexpr engine::Color kDeathColor{1.0f, 0.1f, 0.1f, 1.0f};     // catch range
constexpr engine::Color kSightColor{0.2f, 1.0f, 0.2f, 1.0f};
constexpr engine::Color kPathColor{1.0f, 0.5f, 0.0f, 1.0f};
constexpr engine::Color kDestinationColor{1.0f, 0.0f, 1.0f, 1.0f};
constexpr float kDestinationMarkRadius = 0.3f;
constexpr float kLabelHeight = 1.0f;  // above the eye point

}  // namespace

const char* Enemy::StateName() const {
    // Enemy keeps no state enum; the state is read from the flags its behaviour already keeps, in order:
    // - paused: the perception ticks are off (`hunting` is false: the pause menu's PauseEnemy(true), or
    //   before the hunting sequence begins) or the agent is stopped;
    // - returning: a catch took it away, from the death sequence until it comes back, which it waits
    //   for at `hidingPlace`;
    // - chasing: the last perception tick saw the player (`playerInSight`);
    // - roaming otherwise, heading for a random point or, once `goToPlayer` is due, the player's.
    if (!hunting || agent->isStopped) return "paused";
    const engine::Vec3 position = transform().position();
    if (deathSequence || dying || glm::distance(position, hidingPlace) < 1.0f) return "returning";
    if (playerInSight) return "chasing";
    return "roaming";
}

void Enemy::LateUpdate() {
    if (!engine::DebugDraw::enabled) return;
    const engine::Vec3 eye = EyePoint();
    engine::DebugDraw::WireSphere(eye, hearingRadius, kHearingColor);
    engine::DebugDraw::WireSphere(eye, hearDistance, kHearColor);
    engine::DebugDraw::WireSphere(eye, deathDistance, kDeathColor);

    const engine::Vec3 sight = transform().forward() * sightDistance;
    engine::DebugDraw::Line(eye, eye + sight, kSightColor);
    engine::DebugDraw::Line(eye, eye + engine::AngleAxis(sightFOV, engine::kUp) * sight, kSightColor);
    engine::DebugDraw::Line(eye, eye + engine::AngleAxis(-sightFOV, engine::kUp) * sight, kSightColor);

    const std::vector<engine::Vec3>& corners = agent->path().corners;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        engine::DebugDraw::Line(corners[i - 1], corners[i], kPathColor);
    }
    // Without a path the destination is the one of an arrival or none: nothing to mark.
    if (agent->hasPath()) {
        engine::DebugDraw::WireSphere(agent->destination(), kDestinationMarkRadius, kDestinationColor);
    }

    engine::DebugDraw::Label(eye + engine::Vec3(0.0f, kLabelHeight, 0.0f), StateName());
}

}  // namespace game
