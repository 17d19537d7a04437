#pragma once
// The physics of one scene, on Bullet: created with scene.System<PhysicsWorld>() the first time a
// collider, body or settings component needs it. It pays for what moves: the transforms of its bodies
// tell it when code moves them, so a fixed collider costs nothing until it is moved. Each fixed step it
//   1. takes in what code changed: the bodies whose transforms moved (static colliders, teleported
//      dynamic bodies, new scales), collider sizes and roles, and, for the Rigidbodies and characters,
//      their settings, kinematic poses and pending forces;
//   2. steps Bullet once;
//   3. writes the poses of dynamic bodies to their transforms;
//   4. delivers the step's messages (trigger enter/stay/exit, collision enter) to every behaviour of
//      both objects, enabled or not, after collecting them all, so that handlers may change the world.
// DeliverPointer sends OnMouseDown to every behaviour of the object whose collider the press ray (the
// camera's, through a fresh primary-pointer press) hits first.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

class BulletWorld;
class CharacterController;
class Collider;
class PhysicsBody;
class Rigidbody;
class Scene;

// Where a swept shape first touched something.
struct SweepHit {
    float fraction = 1.0f;  // of the sweep, 0 to 1
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // facing the swept shape
    Collider* collider = nullptr;
};

class PhysicsWorld final : public SceneSystem, private TransformWatcher {
public:
    explicit PhysicsWorld(Scene& scene);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void FixedStep(float step) override;
    void DeliverPointer(const std::optional<Ray>& press) override;
    // The scene unloads: every body goes at once, and the world takes no more.
    void BeforeUnload() override;

    // The first hit of a ray (`direction` unit length) within `maxDistance`, as Physics::Raycast. Queries
    // see colliders where their transforms are now: moves made since the last step are taken in first.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit);
    // What the press delivered in this frame hit (see Physics::PressHit).
    const std::optional<RaycastHit>& pressHit() const { return pressHit_; }

    // ---- For the physics components ----
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Attach(Rigidbody& rigidbody);
    void Detach(Rigidbody& rigidbody);
    // Sweeps `controller`'s capsule from `from` to `to` (capsule centres) against solid colliders other
    // than itself; false when nothing is in the way.
    bool SweepCapsule(const CharacterController& controller, Vec3 from, Vec3 to, SweepHit& hit);
    // The first solid hit of a short ray for the controller's ground probe; triggers never count.
    bool ProbeRay(const CharacterController& controller, Vec3 from, Vec3 to, SweepHit& hit);
    // Puts the controller's capsule where its transform now is, so rays and triggers see it at once.
    void SyncController(CharacterController& controller);

    // The current scene's world, or nullptr when it has none.
    static PhysicsWorld* current();
    // Broadphase pairs: overlapping boxes whose roles may touch (fixed colliders never pair together).
    int pairCount() const;

private:
    void TransformMoved(Transform& transform) override;
    // Drops every body, Bullet's world first, in time linear in their number.
    void ReleaseEverything();
    // A body joins or leaves the lists and its transform is watched while it is in the world.
    void Track(std::unique_ptr<PhysicsBody> body);
    void Untrack(PhysicsBody& body);  // destroys it
    void AddBody(std::unique_ptr<PhysicsBody> body);
    void DestroyBody(PhysicsBody& body);
    // Rebuilds `rigidbody`'s body from the solid colliders of its object now in the world.
    void RebuildRigidbody(Rigidbody& rigidbody);
    void RebuildShape(PhysicsBody& body);
    // The bodies whose transforms moved since the last step (or query) follow them.
    void TakeInMovedTransforms();
    void FollowTransform(PhysicsBody& body);
    // Colliders whose role (solid, trigger) or configured size changed.
    void TakeInColliderChanges();
    Rigidbody* RigidbodyFor(const Collider& collider) const;
    void ApplyRigidbodySettings(PhysicsBody& body, bool force);
    void SyncBody(PhysicsBody& body, float step);
    void WriteDynamicPoses();
    void DeliverMessages();

    Scene& scene_;
    std::unique_ptr<BulletWorld> bullet_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;  // every body, in no particular order
    std::vector<PhysicsBody*> stepped_;                 // Rigidbodies and characters, synced every step
    std::vector<Transform*> moved_;                     // watched transforms moved since the last step
    std::vector<Transform*> movedInStep_;               // the ones being taken in (kept for its room)
    // Every collider in a body, with the role and size its body was built with: compared each step, as
    // these are plain fields that code may set at any time.
    struct WatchedCollider {
        Collider* collider;
        Vec4 signature;
        bool trigger;
    };
    std::vector<WatchedCollider> watchedColliders_;
    std::vector<Collider*> changedColliders_;           // kept for its room
    ContactTracker contacts_;
    std::vector<ContactMessage> messages_;
    Vec3 appliedGravity_{0.0f};
    std::optional<RaycastHit> pressHit_;  // of this frame's press; cleared when its collider leaves
    bool closed_ = false;      // the scene is unloading
    bool wakeBodies_ = false;  // bodies may sleep; they wake at the next step after a change around them
};

}  // namespace engine
