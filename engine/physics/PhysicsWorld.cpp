/*
 * Keeps a scene's colliders and rigidbodies matched with Bullet bodies, steps them and tells
 * behaviours about contacts. Joining or leaving creates, rebuilds or destroys a PhysicsBody, which
 * this world owns while components hold plain pointers to it. Each step takes in moved transforms,
 * then changed colliders, then rigidbody settings and forces; after Bullet has run, poses go back
 * to the transforms before messages are delivered. Queries take in moved transforms first, so they
 * need no step in between.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

// Bullet treats a mass of zero as immovable, so a mass of zero or less is raised to this.
constexpr float kMinimumMass = 1e-4f;

// Bullet damps by (1 - d)^t; our drag divides by (1 + drag·step) each step of `step` seconds.
float BulletDamping(float drag, float step) {
    if (drag <= 0.0f) return 0.0f;
    // With drag 1 and a step of 0.02 this is 1 - 1.02^-50, about 0.63; Bullet's (1 - 0.63)^0.02
    // then multiplies the velocity by 1 / 1.02 each step.
    return 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
}

BodyKind KindOf(const Collider& collider) {
    // Tested before isTrigger, because a character controller is a collider as well and its flag
    // must not change its kind.
    if (dynamic_cast<const CharacterController*>(&collider)) return BodyKind::Character;
    return collider.isTrigger ? BodyKind::Trigger : BodyKind::Static;
}

// Solid colliders of a Rigidbody become part of its body; triangle meshes stay static.
bool JoinsRigidbody(const Collider& collider) {
    return KindOf(collider) == BodyKind::Static && !dynamic_cast<const MeshCollider*>(&collider);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), bullet_(std::make_unique<BulletWorld>()) {
    // A scene starts with the default settings; its PhysicsSettings, if any, sets them when it wakes.
    Physics::queriesHitTriggers = false;
    Physics::gravity = Physics::kDefaultGravity;
    // FixedStep compares against this copy, so a gravity set later by the scene or by code reaches
    // Bullet at the next step.
    appliedGravity_ = Physics::gravity;
    bullet_->SetGravity(appliedGravity_);
}

PhysicsWorld::~PhysicsWorld() { ReleaseEverything(); }

void PhysicsWorld::BeforeUnload() {
    // Set first: from here on Add and Attach do nothing, and Remove and Detach merely clear the
    // component's links instead of touching bodies that are gone.
    closed_ = true;
    ReleaseEverything();
}

// Clears the links from components to their bodies before the bodies are destroyed, then empties
// every list that holds plain pointers to bodies, colliders or transforms.
void PhysicsWorld::ReleaseEverything() {
    for (const auto& body : bodies_) {
        body->transform().Unwatch();
        for (Collider* collider : body->colliders()) {
            collider->world_ = nullptr;
            collider->body_ = nullptr;
        }
        if (Rigidbody* rigidbody = body->rigidbody()) {
            rigidbody->world_ = nullptr;
            rigidbody->body_ = nullptr;
        }
    }
    // Bullet's world lets go of the objects before they are destroyed; a fresh one answers any query
    // made while the scene's components go.
    bullet_.reset();
    bullet_ = std::make_unique<BulletWorld>();
    bullet_->SetGravity(appliedGravity_);
    bodies_.clear();
    stepped_.clear();
    moved_.clear();
    movedInStep_.clear();
    watchedColliders_.clear();
    changedColliders_.clear();
    contacts_ = ContactTracker();
    messages_.clear();
    pressHit_.reset();
}

int PhysicsWorld::pairCount() const { return bullet_->pairCount(); }

// Null without an active scene or when that scene has no physics world, so callers have to check.
PhysicsWorld* PhysicsWorld::current() {
    Scene* scene = SceneManager::activeScene();
    return scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
}

// ---- Membership ----

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_ || closed_) return;
    // Set before any rebuild, because RebuildRigidbody gathers just those colliders whose world_
    // is this one.
    collider.world_ = this;
    if (JoinsRigidbody(collider)) {
        if (Rigidbody* rigidbody = RigidbodyFor(collider)) {
            RebuildRigidbody(*rigidbody);
            return;
        }
    }
    // A collider that yields no shape gets no body but still belongs to the world; Remove allows
    // for that.
    AddBody(PhysicsBody::ForCollider(collider, KindOf(collider)));
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.world_ != this) return;
    if (closed_) {
        collider.world_ = nullptr;
        collider.body_ = nullptr;
        return;
    }
    // Contacts and the press hit refer to the collider, so both let go of it before its body
    // changes.
    contacts_.Forget(collider);
    if (pressHit_ && pressHit_->collider == &collider) pressHit_.reset();
    // Kept in a local because the link is cleared before the body is dealt with.
    PhysicsBody* body = collider.body_;
    collider.world_ = nullptr;
    collider.body_ = nullptr;
    if (!body) return;
    if (body->kind() == BodyKind::Rigid) {
        // The collider's world_ is already null, so the rebuild leaves it out. If it was the last
        // one, the rigidbody ends up without a body but keeps its velocities.
        RebuildRigidbody(*body->rigidbody());
    } else {
        DestroyBody(*body);
    }
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
    if (rigidbody.world_ || closed_) return;
    rigidbody.world_ = this;
    // Solid colliders that were static until now join the body.
    for (const auto& component : rigidbody.gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->world_ != this || !JoinsRigidbody(*collider) || !collider->body_) continue;
        // The separate body has to go before the rebuild; otherwise the collider would be tracked
        // by two bodies while having room for one watch index.
        DestroyBody(*collider->body_);
        collider->body_ = nullptr;
    }
    RebuildRigidbody(rigidbody);
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
    if (rigidbody.world_ != this) return;
    if (closed_) {
        rigidbody.world_ = nullptr;
        rigidbody.body_ = nullptr;
        return;
    }
    if (rigidbody.body_) {
        // DestroyBody frees the body, so the colliders' links to it are cleared while its list can
        // still be read.
        for (Collider* collider : rigidbody.body_->colliders()) collider->body_ = nullptr;
        DestroyBody(*rigidbody.body_);
        rigidbody.body_ = nullptr;
    }
    // Cleared before the loop, so that RigidbodyFor finds nothing and Add gives each collider a
    // body of its own.
    rigidbody.world_ = nullptr;
    // Its colliders stay in the world as static ones.
    for (const auto& component : rigidbody.gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider || collider->world_ != this || collider->body_) continue;
        // Add returns at once for a collider that already has a world. Triggers, meshes and
        // characters kept their own bodies and were skipped above.
        collider->world_ = nullptr;
        Add(*collider);
    }
}

Rigidbody* PhysicsWorld::RigidbodyFor(const Collider& collider) const {
    Rigidbody* rigidbody = collider.gameObject().GetComponent<Rigidbody>();
    // A Rigidbody that has not been attached yet does not count; Attach gathers the object's
    // colliders when it comes.
    return rigidbody && rigidbody->world_ == this ? rigidbody : nullptr;
}

// Replaces the rigidbody's body with one made from the solid colliders now in this world, carrying
// its velocities across. With no usable collider the rigidbody is left without a body.
void PhysicsWorld::RebuildRigidbody(Rigidbody& rigidbody) {
    wakeBodies_ = true;
    // Both velocities are read while the old body still exists.
    const Vec3 velocity = rigidbody.velocity();
    const Vec3 angularVelocity = rigidbody.angularVelocity();
    std::vector<Collider*> colliders;
    for (const auto& component : rigidbody.gameObject().components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (collider && collider->world_ == this && JoinsRigidbody(*collider)) colliders.push_back(collider);
    }
    std::unique_ptr<PhysicsBody> body =
        colliders.empty() ? nullptr : PhysicsBody::ForRigidbody(rigidbody, std::move(colliders));
    if (rigidbody.body_) {
        // Taken out of Bullet before Untrack destroys the object.
        bullet_->Remove(*rigidbody.body_);
        Untrack(*rigidbody.body_);
    }
    // Stored on the component too, so the motion survives a spell without a body.
    rigidbody.velocity_ = velocity;
    rigidbody.angularVelocity_ = angularVelocity;
    rigidbody.body_ = body.get();
    if (!body) return;
    // The reference stays valid after the move below, which passes on ownership without moving the
    // body itself.
    PhysicsBody& built = *body;
    Track(std::move(body));
    for (Collider* collider : built.colliders()) collider->body_ = &built;
    // Comes before the body enters Bullet, because its broadphase group depends on the kinematic
    // flag applied here; force also says there is nothing to take out first.
    ApplyRigidbodySettings(built, true);
    bullet_->Add(built);
    if (!rigidbody.isKinematic) {
        // Applying the settings with force zeroed the velocities, so they are restored afterwards.
        // A kinematic body gets its velocity from its moves instead.
        built.rigid()->setLinearVelocity(ToBullet(velocity));
        built.rigid()->setAngularVelocity(ToBullet(angularVelocity));
    }
}

// Takes ownership of the body and lists it, its colliders and, for rigid and character bodies, its
// place among those synced every step. The stored indices let Untrack remove entries without
// searching.
void PhysicsWorld::Track(std::unique_ptr<PhysicsBody> body) {
    body->transform().Watch(*this);
    for (std::size_t i = 0; i < body->colliders().size(); ++i) {
        Collider* collider = body->colliders()[i];
        // A character stays a character whatever its isTrigger says.
        const bool trigger =
            body->kind() == BodyKind::Character ? collider->isTrigger : body->kind() == BodyKind::Trigger;
        collider->watchIndex_ = watchedColliders_.size();
        watchedColliders_.push_back({collider, body->signatures()[i], trigger});
    }
    body->index = bodies_.size();
    if (body->kind() == BodyKind::Rigid || body->kind() == BodyKind::Character) {
        body->steppedIndex = stepped_.size();
        stepped_.push_back(body.get());
    }
    bodies_.push_back(std::move(body));
}

// Undoes Track and destroys the body, so callers must not use the reference afterwards.
void PhysicsWorld::Untrack(PhysicsBody& body) {
    for (Collider* collider : body.colliders()) {
        const std::size_t index = collider->watchIndex_;
        // The last entry fills the gap: removing index 1 of 4 moves entry 3 to 1 and corrects its
        // watch index. If the removed entry is itself the last, it is copied onto itself and
        // popped.
        watchedColliders_[index] = watchedColliders_.back();
        watchedColliders_[index].collider->watchIndex_ = index;
        watchedColliders_.pop_back();
    }
    // Swapped with the last of each list: order among bodies means nothing (messages are sorted).
    if (body.steppedIndex != PhysicsBody::kNotStepped) {
        PhysicsBody* last = stepped_.back();
        stepped_[body.steppedIndex] = last;
        last->steppedIndex = body.steppedIndex;
        stepped_.pop_back();
        body.steppedIndex = PhysicsBody::kNotStepped;
    }
    Transform& transform = body.transform();
    transform.Unwatch();
    // Another body on the same object may still be watching, for instance a trigger beside a solid
    // collider. The noted moves are dropped once the last watcher has gone, since the lists hold
    // plain pointers.
    if (!transform.watched()) {
        std::erase(moved_, &transform);
        std::erase(movedInStep_, &transform);
    }
    const std::size_t index = body.index;
    // Held in a local, so the body lives to the end of this method.
    std::unique_ptr<PhysicsBody> owned = std::move(bodies_[index]);
    // For the last body there is nothing to move in, and bodies_[index] is already null, so
    // writing its index would fail.
    if (index + 1 != bodies_.size()) {
        bodies_[index] = std::move(bodies_.back());
        bodies_[index]->index = index;
    }
    bodies_.pop_back();
}

void PhysicsWorld::AddBody(std::unique_ptr<PhysicsBody> body) {
    if (!body) return;
    for (Collider* collider : body->colliders()) collider->body_ = body.get();
    // Needs the body before Track takes it over; the collider links above are set first for the
    // same reason.
    bullet_->Add(*body);
    Track(std::move(body));
    wakeBodies_ = true;
}

// The body is freed on return. Callers clear the colliders' body_ links themselves, before or
// after.
void PhysicsWorld::DestroyBody(PhysicsBody& body) {
    bullet_->Remove(body);
    Untrack(body);
    wakeBodies_ = true;
}

void PhysicsWorld::RebuildShape(PhysicsBody& old) {
    wakeBodies_ = true;
    if (old.kind() == BodyKind::Rigid) {
        RebuildRigidbody(*old.rigidbody());
        return;
    }
    // Collider and kind are copied out because DestroyBody frees old.
    Collider& collider = *old.colliders().front();
    const BodyKind kind = old.kind();
    DestroyBody(old);
    collider.body_ = nullptr;
    AddBody(PhysicsBody::ForCollider(collider, kind));
}

// Merely notes the transform; the work waits for the next step or query, so many moves between two
// of them cost one update per body.
void PhysicsWorld::TransformMoved(Transform& transform) { moved_.push_back(&transform); }

void PhysicsWorld::TakeInMovedTransforms() {
    if (moved_.empty()) return;
    // A transform may be listed more than once, and taking it in may move others (a rebuilt body puts
    // itself where its transform is): the list is swapped out first.
    movedInStep_.swap(moved_);
    for (std::size_t i = 0; i < movedInStep_.size(); ++i) {
        Transform* transform = movedInStep_[i];
        // One object can carry several bodies, such as a trigger and a rigidbody's solid shape, so
        // each collider's own body is followed.
        for (const auto& component : transform->gameObject().components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider && collider->world_ == this && collider->body_) FollowTransform(*collider->body_);
        }
    }
    movedInStep_.clear();
}

void PhysicsWorld::FollowTransform(PhysicsBody& body) {
    // Checked before the pose: a new scale needs a new shape, and building that takes in the pose
    // as well.
    if (body.ScaleChanged()) {
        RebuildShape(body);
        return;
    }
    if (!body.PoseChanged()) return;  // taken in already, through another of its colliders
    switch (body.kind()) {
        case BodyKind::Static:
        case BodyKind::Trigger:
            body.TakePoseFromTransform();
            bullet_->Refresh(body);
            // A resting body may have leaned on this one; FixedStep wakes the dynamic bodies
            // before stepping. A moving character does not cause this.
            wakeBodies_ = true;
            return;
        case BodyKind::Character:
            body.TakePoseFromTransform();
            bullet_->Refresh(body);
            return;
        case BodyKind::Rigid:
            // A kinematic body follows its transform in SyncBody, deriving its velocity from the move.
            if (body.appliedKinematic) return;
            body.TakePoseFromTransform();  // code moved it: a teleport
            body.rigid()->activate(true);
            return;
    }
}

void PhysicsWorld::TakeInColliderChanges() {
    // A collider switched between solid and trigger since the last step goes out and in again; the
    // overlaps and contacts it had end without messages. One whose size changed gets a new shape.
    changedColliders_.clear();
    // Changes are gathered first, because acting on them adds to and removes from the watched list
    // being read here.
    for (const WatchedCollider& watched : watchedColliders_) {
        if (watched.collider->isTrigger != watched.trigger ||
            watched.collider->shapeSignature() != watched.signature) {
            changedColliders_.push_back(watched.collider);
        }
    }
    for (Collider* collider : changedColliders_) {
        PhysicsBody* body = collider->body_;
        if (!body) continue;  // gone with an earlier change
        // A character whose isTrigger was switched is listed as well, but it is rebuilt just when
        // its size differs.
        if (collider->isTrigger != (body->kind() == BodyKind::Trigger) && body->kind() != BodyKind::Character) {
            // Going out and in again picks the kind afresh: a rigidbody's solid collider turned
            // trigger leaves the shared shape and gets its own body.
            Remove(*collider);
            Add(*collider);
        } else if (body->SizeChanged()) {
            RebuildShape(*body);
        }
    }
}

// ---- Rigid-body settings ----

void PhysicsWorld::ApplyRigidbodySettings(PhysicsBody& body, bool force) {
    const Rigidbody& settings = *body.rigidbody();
    btRigidBody& rigid = *body.rigid();
    const float mass = std::max(settings.mass, kMinimumMass);
    const bool kinematicChanged = force || settings.isKinematic != body.appliedKinematic;
    // A new mass on a kinematic body waits: it is applied when the body turns dynamic, which
    // passes this test as a change of role.
    if (kinematicChanged || (!settings.isKinematic && mass != body.appliedMass)) {
        // A change of role moves the body to other broadphase groups: take it out while changing.
        const bool inWorld = !force;
        if (inWorld) bullet_->Remove(body);
        body.appliedKinematic = settings.isKinematic;
        if (settings.isKinematic) {
            // Bullet marks a body of zero mass as static, so the flags have to be set after this
            // call.
            rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
            // Kept off the static list so that Bullet derives its velocity from how it is moved.
            rigid.setCollisionFlags((rigid.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            // Inertia depends on both shape and mass, so it is worked out again for each new mass.
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
            rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid.setMassProps(mass, inertia);
            rigid.updateInertiaTensor();
            // Forced, because Bullet's ordinary setter does not leave the DISABLE_DEACTIVATION
            // state that a kinematic body is in.
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.activate(true);
        }
        body.appliedMass = mass;
        if (kinematicChanged) {
            // A change of role starts from rest; RebuildRigidbody puts the velocities back itself.
            rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.TakePoseFromTransform();
            // Matches the pose just taken, so the first kinematic step does not see a jump as
            // velocity.
            body.lastPosition = body.transform().position();
            // NaN equals nothing, itself included, so the comparison below succeeds even when
            // gravity is the same as before.
            body.appliedGravity = Vec3(NAN);  // re-applied below: adding a body resets its gravity
        }
        if (inWorld) bullet_->Add(body);
    }
    const Vec3 gravity = settings.useGravity ? Physics::gravity : Vec3(0.0f);
    if (!settings.isKinematic &&
        (gravity != body.appliedGravity || settings.useGravity != body.appliedUseGravity)) {
        int flags = rigid.getFlags();
        flags =
            settings.useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
        rigid.setFlags(flags);
        rigid.setGravity(ToBullet(gravity));
        rigid.activate(true);
        body.appliedGravity = gravity;
        body.appliedUseGravity = settings.useGravity;
    }
    // A new body starts with -1 for both, so any drag of zero or more is applied on the first
    // call.
    if (settings.drag != body.appliedDrag || settings.angularDrag != body.appliedAngularDrag) {
        rigid.setDamping(BulletDamping(settings.drag, Time::fixedDeltaTime),
                         BulletDamping(settings.angularDrag, Time::fixedDeltaTime));
        body.appliedDrag = settings.drag;
        body.appliedAngularDrag = settings.angularDrag;
    }
}

// ---- The step ----

void PhysicsWorld::FixedStep(float step) {
    if (Physics::gravity != appliedGravity_) {
        appliedGravity_ = Physics::gravity;
        bullet_->SetGravity(appliedGravity_);
        wakeBodies_ = true;
    }
    // Both calls can add and remove bodies, so they finish before the loops over stepped_ begin.
    TakeInMovedTransforms();
    TakeInColliderChanges();
    for (PhysicsBody* body : stepped_) SyncBody(*body, step);
    if (wakeBodies_) {
        // Something fixed appeared, moved or went: resting bodies may have lost or gained support.
        for (PhysicsBody* body : stepped_) {
            if (body->kind() == BodyKind::Rigid && !body->appliedKinematic) body->rigid()->activate(true);
        }
        wakeBodies_ = false;
    }
    bullet_->Step(step);
    // Done before messages go out, so handlers see the transforms as they are after the step.
    WriteDynamicPoses();
    contacts_.Collect(bullet_->dispatcher(), messages_);
    DeliverMessages();
}

void PhysicsWorld::SyncBody(PhysicsBody& body, float step) {
    if (body.kind() == BodyKind::Character) {
        // Bullet does not simulate a character's motion, so the controller supplies its velocity.
        body.velocityBeforeStep =
            static_cast<const CharacterController*>(body.colliders().front())->velocity();
        return;
    }
    ApplyRigidbodySettings(body, false);
    Rigidbody& settings = *body.rigidbody();
    btRigidBody& rigid = *body.rigid();
    if (settings.isKinematic) {
        const Vec3 position = body.transform().position();
        // A move of 0.1 units in a step of 0.02 seconds gives a velocity of 5; the step must not
        // be zero.
        body.velocityBeforeStep = (position - body.lastPosition) / step;
        body.lastPosition = position;
        // Without the teleport, Bullet keeps the earlier pose and can derive the body's velocity
        // from the difference.
        body.TakePoseFromTransform(false);
        // Pushes on a kinematic body are dropped, so they do not pile up and act once it turns
        // dynamic.
        settings.pendingForce_ = settings.pendingImpulse_ = settings.pendingVelocityChange_ = Vec3(0.0f);
        settings.pendingTorque_ = settings.pendingTorqueImpulse_ = settings.pendingAngularVelocityChange_ =
            Vec3(0.0f);
        return;
    }
    const bool pushed =
        settings.pendingForce_ != Vec3(0.0f) || settings.pendingImpulse_ != Vec3(0.0f) ||
        settings.pendingVelocityChange_ != Vec3(0.0f) || settings.pendingTorque_ != Vec3(0.0f) ||
        settings.pendingTorqueImpulse_ != Vec3(0.0f) || settings.pendingAngularVelocityChange_ != Vec3(0.0f);
    // A body nobody pushed is not activated here, which lets it stay asleep.
    if (!pushed) {
        body.velocityBeforeStep = FromBullet(rigid.getLinearVelocity());
        return;
    }
    rigid.activate(true);
    // The force acts during the coming step, the impulse at once: on mass 2 with a step of 0.02, a
    // force of 4 adds 0.04 to the velocity and an impulse of 4 adds 2.
    rigid.applyCentralForce(ToBullet(settings.pendingForce_));
    rigid.applyCentralImpulse(ToBullet(settings.pendingImpulse_));
    rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBullet(settings.pendingVelocityChange_));
    rigid.applyTorque(ToBullet(settings.pendingTorque_));
    rigid.applyTorqueImpulse(ToBullet(settings.pendingTorqueImpulse_));
    rigid.setAngularVelocity(rigid.getAngularVelocity() + ToBullet(settings.pendingAngularVelocityChange_));
    // Cleared once applied, so each push counts in one step; a lasting force has to be added again
    // before every step.
    settings.pendingForce_ = settings.pendingImpulse_ = settings.pendingVelocityChange_ = Vec3(0.0f);
    settings.pendingTorque_ = settings.pendingTorqueImpulse_ = settings.pendingAngularVelocityChange_ =
        Vec3(0.0f);
    // Includes the impulses and velocity changes just made but not the force, which Bullet adds
    // while stepping.
    body.velocityBeforeStep = FromBullet(rigid.getLinearVelocity());
}

void PhysicsWorld::WriteDynamicPoses() {
    for (PhysicsBody* body : stepped_) {
        // A sleeping body has not moved.
        if (body->kind() == BodyKind::Rigid && !body->appliedKinematic && body->rigid()->isActive()) {
            // Its transform then tells of the move: triggers on the object and colliders on its
            // children follow it at the next step (the body itself finds its pose unchanged).
            body->WritePoseToTransform();
        }
    }
}

void PhysicsWorld::DeliverMessages() {
    // Uses the velocity from before the step, because solving the contact has already changed the
    // bodies' current velocity. A collider without a body counts as at rest.
    auto velocityOf = [](const Collider& collider) {
        return collider.body_ ? collider.body_->velocityBeforeStep : Vec3(0.0f);
    };
    for (const ContactMessage& message : messages_) {
        Collider* first = message.first.get();
        Collider* second = message.second.get();
        // Each side is told about the other, so a message with either one missing is dropped.
        if (!first || !second) continue;
        GameObject& firstObject = first->gameObject();
        GameObject& secondObject = second->gameObject();
        switch (message.event) {
            case ContactEvent::TriggerEnter:
                firstObject.ForEachBehaviour([&](Behaviour& b) { b.OnTriggerEnter(*second); });
                secondObject.ForEachBehaviour([&](Behaviour& b) { b.OnTriggerEnter(*first); });
                break;
            case ContactEvent::TriggerStay:
                firstObject.ForEachBehaviour([&](Behaviour& b) { b.OnTriggerStay(*second); });
                secondObject.ForEachBehaviour([&](Behaviour& b) { b.OnTriggerStay(*first); });
                break;
            case ContactEvent::TriggerExit:
                firstObject.ForEachBehaviour([&](Behaviour& b) { b.OnTriggerExit(*second); });
                secondObject.ForEachBehaviour([&](Behaviour& b) { b.OnTriggerExit(*first); });
                break;
            case ContactEvent::CollisionEnter: {
                // Both velocities are read before any handler runs, so what the first object's
                // handlers do cannot alter what the second is told.
                const Vec3 firstVelocity = velocityOf(*first);
                const Vec3 secondVelocity = velocityOf(*second);
                // Each side gets the other's velocity relative to its own: if the first moves at
                // (3, 0, 0) into a resting second, it receives (-3, 0, 0) and the second (3, 0,
                // 0). The normals are opposite too.
                const Collision toFirst{second,
                                        &secondObject,
                                        second->attachedRigidbody(),
                                        secondVelocity - firstVelocity,
                                        message.point,
                                        message.normalOnSecond};
                const Collision toSecond{first,
                                         &firstObject,
                                         first->attachedRigidbody(),
                                         firstVelocity - secondVelocity,
                                         message.point,
                                         -message.normalOnSecond};
                firstObject.ForEachBehaviour([&](Behaviour& b) { b.OnCollisionEnter(toFirst); });
                secondObject.ForEachBehaviour([&](Behaviour& b) { b.OnCollisionEnter(toSecond); });
                break;
            }
        }
    }
}

// ---- Queries ----

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit) {
    // Lets a ray meet objects where code has just put them. Changed collider sizes and isTrigger
    // flags wait for the next step.
    TakeInMovedTransforms();
    return bullet_->Raycast(origin, direction, maxDistance, Physics::queriesHitTriggers, hit);
}

bool PhysicsWorld::SweepCapsule(const CharacterController& controller, Vec3 from, Vec3 to, SweepHit& hit) {
    TakeInMovedTransforms();
    if (!controller.body_) return false;
    // The cast is unchecked and holds as long as the controller's shape is a convex one.
    const auto& shape = static_cast<const btConvexShape&>(*controller.body_->object().getCollisionShape());
    return bullet_->Sweep(shape, &controller.body_->object(), from, to, hit);
}

bool PhysicsWorld::ProbeRay(const CharacterController& controller, Vec3 from, Vec3 to, SweepHit& hit) {
    TakeInMovedTransforms();
    // Unlike the sweep this needs no shape, so it also works for a controller without a body.
    return bullet_->SolidRay(controller.body_ ? &controller.body_->object() : nullptr, from, to, hit);
}

// Brings the controller's body to its transform at once. When the noted move is taken in later,
// FollowTransform finds the pose unchanged and does nothing more.
void PhysicsWorld::SyncController(CharacterController& controller) {
    if (!controller.body_) return;
    controller.body_->TakePoseFromTransform();
    bullet_->Refresh(*controller.body_);
}

void PhysicsWorld::DeliverPointer(const std::optional<Ray>& press) {
    // Cleared first, so a frame without a press, or with one that met nothing, does not report the
    // previous hit.
    pressHit_.reset();
    RaycastHit hit;
    if (!press || !Raycast(press->origin, press->direction, std::numeric_limits<float>::infinity(), &hit))
        return;
    // Stored before the handlers run, so they can ask for it through Physics::PressHit. The call
    // below uses the local copy, since removing the collider in a handler resets the stored one.
    pressHit_ = hit;
    hit.collider->gameObject().ForEachBehaviour([](Behaviour& behaviour) { behaviour.OnMouseDown(); });
}

}  // namespace engine
