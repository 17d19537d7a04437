#pragma once
// Walks its object over the navmesh toward a destination: after every Update it moves along the corners
// of its path at up to `speed`, speeding up and braking at `acceleration`, and turns toward where it
// goes at `angularSpeed`. Paths are planned when the destination is set and again when obstacles change.

#include "engine/math/Math.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class TiledNavMesh;
class TypeRegistry;

class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;             // metres per second; 0 stops the agent at once
    float acceleration = 8.0f;      // metres per second squared
    float angularSpeed = 120.0f;    // degrees per second
    float stoppingDistance = 0.0f;  // stops this far before the end of its path
    bool autoBraking = true;        // slows down to arrive at the end instead of overshooting it
    bool isStopped = false;         // keeps the path but does not move

    // The point it is heading for: the requested point resolved to the nearest point of the mesh that
    // can be reached. Setting it plans a path at once; false when no path can start here.
    Vec3 destination() const { return destination_; }
    bool SetDestination(Vec3 target);
    void ResetPath();

    Vec3 velocity() const { return velocity_; }
    // Length along the path still to go; 0 without a path (right after placement, a Warp or arrival).
    float remainingDistance() const { return hasPath_ ? remainingDistance_ : 0.0f; }
    // The last corner of the current path; the agent's own position without one.
    Vec3 pathEndPosition() const;
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return path_.status; }
    const NavMeshPath& path() const { return path_; }

    // Puts the agent on the mesh at the point nearest `point` at once, without a path. False (agent
    // unmoved) when there is no mesh within its reach of `point`.
    bool Warp(Vec3 point);
    bool isOnNavMesh() const { return onNavMesh_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Engine-facing: one frame of motion, and a new plan after the mesh changed.
    void Step(float dt);
    void Replan();

private:
    TiledNavMesh* Mesh() const;
    bool Plan(Vec3 target);
    void Arrive();
    float RemainingFrom(Vec3 position) const;
    void TurnToward(Vec3 direction, float dt);

    NavMeshPath path_;
    Vec3 requested_{0.0f};    // the target as asked for, kept to plan again
    Vec3 destination_{0.0f};  // resolved onto the mesh
    Vec3 velocity_{0.0f};
    Vec3 placedAt_{0.0f};  // where the agent last put its transform
    float currentSpeed_ = 0.0f;
    float remainingDistance_ = 0.0f;
    std::size_t nextCorner_ = 0;
    bool hasPath_ = false;
    bool onNavMesh_ = false;
};

void RegisterNavMeshAgent(TypeRegistry& registry);

}  // namespace engine
