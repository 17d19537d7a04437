/*
 * Walks an agent along a list of corners: SetDestination plans it through Plan, Step consumes it
 * frame by frame, and Arrive or ResetPath ends it. hasPath_ says whether path_ is being followed
 * and nextCorner_ which corner comes next. placedAt_ remembers where the agent last put its
 * transform, which lets Step tell its own moves from those of other code.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/navigation/NavMeshWorld.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Room for the corners of any path without allocating while walking.
constexpr std::size_t kCornerCapacity = 256;
constexpr float kArrivalEpsilon = 1e-4f;
// Farther than this from where the agent put it, the transform was moved by someone else.
constexpr float kMovedTolerance = 1e-3f;

// PathInvalid leaves the switch, so a value outside the enum gets that name too.
std::string StatusName(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete:
            return "PathComplete";
        case NavMeshPathStatus::PathPartial:
            return "PathPartial";
        case NavMeshPathStatus::PathInvalid:
            break;
    }
    return "PathInvalid";
}

}  // namespace

TiledNavMesh* NavMeshAgent::Mesh() const {
    return scene().System<NavMeshWorld>().navMesh();
}

void NavMeshAgent::Awake() {
    path_.corners.reserve(kCornerCapacity);
    destination_ = transform().position();
}

void NavMeshAgent::OnEnable() {
    // An enabled agent stands on the mesh where its object is.
    onNavMesh_ = false;
    if (TiledNavMesh* mesh = Mesh()) {
        Vec3 onMesh;
        if (mesh->SnapAgent(transform().position(), onMesh)) {
            transform().SetPosition(onMesh);
            onNavMesh_ = true;
        }
    }
    // Taken after the snap, or the first Step would mistake the snap for an outside move.
    placedAt_ = transform().position();
    scene().System<NavMeshWorld>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    scene().System<NavMeshWorld>().RemoveAgent(*this);
    ResetPath();
}

// Without a plan, destination_ keeps the raw target; a successful Plan replaces it with the path's
// last corner.
bool NavMeshAgent::SetDestination(Vec3 target) {
    requested_ = target;
    destination_ = target;
    if (!isActiveAndEnabled() || !onNavMesh_) return false;
    return Plan(target);
}

// A partial path counts as success. A failed plan clears hasPath_ but leaves requested_ alone.
bool NavMeshAgent::Plan(Vec3 target) {
    TiledNavMesh* mesh = Mesh();
    if (!mesh ||
        mesh->CalculatePath(transform().position(), target, path_) == NavMeshPathStatus::PathInvalid) {
        hasPath_ = false;
        return false;
    }
    destination_ = path_.corners.back();
    // Corner 0 is taken to be where the agent already stands.
    nextCorner_ = 1;
    hasPath_ = true;
    remainingDistance_ = RemainingFrom(transform().position());
    return true;
}

void NavMeshAgent::Replan() {
    // Uses requested_, not destination_, so a target that was cut off can be reached once the way
    // opens.
    if (hasPath_) Plan(requested_);
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    path_.corners.clear();
    velocity_ = Vec3(0.0f);
    currentSpeed_ = 0.0f;
    remainingDistance_ = 0.0f;
}

Vec3 NavMeshAgent::pathEndPosition() const {
    return path_.corners.empty() ? transform().position() : path_.corners.back();
}

bool NavMeshAgent::Warp(Vec3 point) {
    TiledNavMesh* mesh = Mesh();
    Vec3 onMesh;
    // Snaps before changing anything, so a failed warp keeps the current path.
    if (!mesh || !mesh->SnapAgent(point, onMesh)) return false;
    ResetPath();
    transform().SetPosition(onMesh);
    placedAt_ = onMesh;
    destination_ = onMesh;
    onNavMesh_ = true;
    return true;
}

// Sums straight legs: from (0,0,0) with (3,0,0) and (3,0,4) left it gives 3 + 4 = 7.
float NavMeshAgent::RemainingFrom(Vec3 position) const {
    float remaining = 0.0f;
    Vec3 from = position;
    for (std::size_t i = nextCorner_; i < path_.corners.size(); ++i) {
        remaining += glm::distance(from, path_.corners[i]);
        from = path_.corners[i];
    }
    return remaining;
}

// Unlike ResetPath this keeps the corners, so pathEndPosition still reports the end, and keeps
// velocity_, which holds the last move until the next Step.
void NavMeshAgent::Arrive() {
    hasPath_ = false;
    remainingDistance_ = 0.0f;
    currentSpeed_ = 0.0f;
}

void NavMeshAgent::Step(float dt) {
    Vec3 position = transform().position();
    if (glm::distance(position, placedAt_) > kMovedTolerance) {
        // Moved by someone else: stand on the mesh there and find the way again from it.
        Vec3 onMesh;
        TiledNavMesh* mesh = Mesh();
        onNavMesh_ = mesh && mesh->SnapAgent(position, onMesh);
        if (onNavMesh_) {
            position = onMesh;
            // Written before Plan runs, because Plan reads its start from the transform.
            transform().SetPosition(position);
        }
        placedAt_ = position;
        if (hasPath_ && !(onNavMesh_ && Plan(requested_))) ResetPath();
    }
    // The path survives a pause, but the speed does not: the agent accelerates from zero again.
    if (!hasPath_ || speed <= 0.0f || isStopped || dt <= 0.0f) {
        velocity_ = Vec3(0.0f);
        currentSpeed_ = 0.0f;
        return;
    }

    const float toGo = RemainingFrom(position) - stoppingDistance;
    if (toGo <= kArrivalEpsilon) {
        velocity_ = Vec3(0.0f);
        Arrive();
        return;
    }
    float wanted = speed;
    // Highest speed that can still brake to zero within toGo, from v * v = 2 * a * d. At
    // acceleration 8 that is 4 m/s with 1 m left and 2 m/s with 0.25 m left.
    if (autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * toGo));
    currentSpeed_ = std::min(wanted, currentSpeed_ + acceleration * dt);

    const Vec3 start = position;
    float travel = std::min(currentSpeed_ * dt, toGo);
    // One frame may pass several corners. The else branch runs only when distance exceeds a
    // positive travel, so it never divides by zero.
    while (travel > 0.0f && nextCorner_ < path_.corners.size()) {
        const Vec3 corner = path_.corners[nextCorner_];
        const float distance = glm::distance(position, corner);
        if (distance <= travel) {
            position = corner;
            travel -= distance;
            ++nextCorner_;
        } else {
            position += (corner - position) * (travel / distance);
            travel = 0.0f;
        }
    }
    // Net displacement over the frame, so it is less than currentSpeed_ when the agent rounds a
    // bend.
    velocity_ = (position - start) / dt;
    transform().SetPosition(position);
    placedAt_ = position;
    TurnToward(velocity_, dt);

    remainingDistance_ = RemainingFrom(position);
    if (remainingDistance_ - stoppingDistance <= kArrivalEpsilon) Arrive();
}

void NavMeshAgent::TurnToward(Vec3 direction, float dt) {
    const Vec3 flat(direction.x, 0.0f, direction.z);
    // A purely vertical or tiny move has no heading to turn to.
    if (glm::dot(flat, flat) < 1e-8f) return;
    const Quat current = transform().rotation();
    const Quat wanted = LookRotation(flat);
    const float angle = Angle(current, wanted);
    const float maxTurn = angularSpeed * dt;
    // At 120 degrees per second and dt 0.02, maxTurn is 2.4; a gap of 24 degrees is then closed by
    // a tenth.
    transform().SetRotation(angle <= maxTurn ? wanted : Slerp(current, wanted, maxTurn / angle));
}

void RegisterNavMeshAgent(TypeRegistry& registry) {
    registry.Add<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("isStopped", &NavMeshAgent::isStopped)
        .ReadOnly("destination", &NavMeshAgent::destination)
        .ReadOnly("velocity", &NavMeshAgent::velocity)
        .ReadOnly("remainingDistance", &NavMeshAgent::remainingDistance)
        .ReadOnly("pathEndPosition", &NavMeshAgent::pathEndPosition)
        .ReadOnly("hasPath", &NavMeshAgent::hasPath)
        .ReadOnly("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .ReadOnly("pathStatus", [](const NavMeshAgent& agent) { return StatusName(agent.pathStatus()); })
        .Operation("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
