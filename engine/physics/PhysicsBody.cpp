/*
 * Builds Bullet objects from colliders and carries poses between them and the engine's transforms.
 * The two factories record the scale and size signatures they built from and finish by taking the
 * transform's pose; the Changed methods compare against those records later. Group and mask follow
 * from the body's kind and its applied kinematic flag, so that flag has to be settled before the
 * body enters the broadphase.
 */
#include "engine/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Our broadphase groups: who may touch whom is decided here once.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
constexpr int kCharacterGroup = btBroadphaseProxy::CharacterFilter;

}  // namespace

// Defined here, where the Bullet types are complete. Members go in reverse order of declaration:
// the object first, then its shape, then the child shapes a compound points to.
PhysicsBody::~PhysicsBody() = default;

std::unique_ptr<PhysicsBody> PhysicsBody::ForCollider(Collider& collider, BodyKind kind) {
    std::unique_ptr<PhysicsBody> body(new PhysicsBody());
    body->kind_ = kind;
    body->colliders_ = {&collider};
    body->signatures_ = {collider.shapeSignature()};
    body->scale_ = collider.transform().lossyScale();
    body->shape_ = collider.CreateShape(body->scale_);
    if (!body->shape_) return nullptr;
    body->object_ = std::make_unique<btCollisionObject>();
    body->object_->setCollisionShape(body->shape_.get());
    // Leads from a Bullet object back to its body; the address holds because the body stays on the
    // heap while its unique_ptr moves.
    body->object_->setUserPointer(body.get());
    if (kind == BodyKind::Trigger) {
        body->object_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Fixed things sleep: Bullet then skips their boxes and their pairs with resting bodies.
        body->object_->setActivationState(ISLAND_SLEEPING);
    } else if (kind == BodyKind::Character) {
        body->object_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_CHARACTER_OBJECT);
        // Keeps Bullet from putting the character to sleep.
        body->object_->setActivationState(DISABLE_DEACTIVATION);
    } else {
        body->object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        body->object_->setActivationState(ISLAND_SLEEPING);
    }
    // Comes last because it needs the kind, the scale, the collider list and the object.
    body->TakePoseFromTransform();
    return body;
}

std::unique_ptr<PhysicsBody> PhysicsBody::ForRigidbody(Rigidbody& rigidbody,
                                                       std::vector<Collider*> colliders) {
    std::unique_ptr<PhysicsBody> body(new PhysicsBody());
    body->kind_ = BodyKind::Rigid;
    body->rigidbody_ = &rigidbody;
    body->scale_ = rigidbody.transform().lossyScale();
    for (Collider* collider : colliders) {
        std::unique_ptr<btCollisionShape> child = collider->CreateShape(body->scale_);
        // Shape, collider and signature are added together or not at all, so one index means the
        // same collider in all three lists; ColliderAt and SizeChanged rely on it.
        if (!child) continue;
        body->childShapes_.push_back(std::move(child));
        body->colliders_.push_back(collider);
        body->signatures_.push_back(collider->shapeSignature());
    }
    if (body->colliders_.empty()) return nullptr;
    // A single shape with an offset still needs the compound, since a Rigid body's own pose
    // carries no centre offset.
    if (body->colliders_.size() == 1 && body->colliders_.front()->shapeCenter() == Vec3(0.0f)) {
        body->shape_ = std::move(body->childShapes_.front());
        body->childShapes_.clear();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body->colliders_.size()));
        for (std::size_t i = 0; i < body->colliders_.size(); ++i) {
            btTransform offset;
            offset.setIdentity();
            // The child shape is already scaled but its offset is not: a centre of (0, 1, 0) at
            // scale 2 sits 2 units up.
            offset.setOrigin(ToBullet(body->colliders_[i]->shapeCenter() * body->scale_));
            compound->addChildShape(offset, body->childShapes_[i].get());
        }
        body->shape_ = std::move(compound);
    }

    // The mass of 1 is provisional: ApplyRigidbodySettings sets mass and inertia before the body
    // joins the world.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, body->shape_.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(body.get());
    // No swept (continuous) collision: Bullet sweeps convex shapes only, so while every body was a
    // compound it never swept, and the contacts and impact speeds the game is tuned to come from
    // discrete steps (a thrown key reaches a wall in one step and is pushed back out of it).
    body->object_ = std::move(rigid);
    body->TakePoseFromTransform();
    return body;
}

btRigidBody* PhysicsBody::rigid() const {
    return btRigidBody::upcast(object_.get());
}

// With three colliders, index 2 gives the third, while -1 or 3 falls back to the first. The list
// is never empty, as both factories ensure.
Collider* PhysicsBody::ColliderAt(int childIndex) const {
    if (childIndex >= 0 && childIndex < static_cast<int>(colliders_.size())) return colliders_[childIndex];
    return colliders_.front();
}

Transform& PhysicsBody::transform() const {
    return rigidbody_ ? rigidbody_->transform() : colliders_.front()->transform();
}

int PhysicsBody::group() const {
    switch (kind_) {
        case BodyKind::Static:
            return kStaticGroup;
        case BodyKind::Trigger:
            return kTriggerGroup;
        case BodyKind::Character:
            return kCharacterGroup;
        case BodyKind::Rigid:
            // The answer changes with appliedKinematic, so a body must be out of the broadphase
            // while that flag changes.
            return appliedKinematic ? kKinematicGroup : kDynamicGroup;
    }
    return kStaticGroup;
}

// Under Bullet's usual filter a pair needs each side's mask to hold the other's group. A dynamic
// body accepts everything, and a trigger meets dynamic, kinematic and character bodies but no
// static ones or other triggers. Characters do not pair with static bodies.
int PhysicsBody::mask() const {
    switch (kind_) {
        case BodyKind::Static:
            return kDynamicGroup;
        case BodyKind::Trigger:
            return kDynamicGroup | kKinematicGroup | kCharacterGroup;
        case BodyKind::Character:
            return kDynamicGroup | kTriggerGroup;
        case BodyKind::Rigid:
            return appliedKinematic ? (kDynamicGroup | kTriggerGroup) : btBroadphaseProxy::AllFilter;
    }
    return 0;
}

bool PhysicsBody::ScaleChanged() const { return transform().lossyScale() != scale_; }

bool PhysicsBody::SizeChanged() const {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (colliders_[i]->shapeSignature() != signatures_[i]) return true;
    }
    return false;
}

// Exact comparison works because the remembered values were themselves read from the transform.
bool PhysicsBody::PoseChanged() const {
    const Transform& t = transform();
    return t.position() != position_ || t.rotation() != rotation_;
}

void PhysicsBody::TakePoseFromTransform(bool teleport) {
    const Transform& t = transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    btTransform pose = ToBullet(position, rotation);
    if (kind_ != BodyKind::Rigid) {
        // Turns the scaled centre with the object: at (10, 0, 0), rotated 180 degrees about Y, a
        // centre of (1, 0, 0) at scale 2 puts the shape at (8, 0, 0). Rigid bodies have their
        // offsets in the compound instead.
        pose.setOrigin(pose * ToBullet(colliders_.front()->shapeCenter() * scale_));
    }
    object_->setWorldTransform(pose);
    if (teleport) object_->setInterpolationWorldTransform(pose);
    position_ = position;
    rotation_ = rotation;
}

// Suits Rigid bodies alone, since for other kinds the object's origin includes the collider's
// centre.
void PhysicsBody::WritePoseToTransform() {
    const btTransform& pose = object_->getWorldTransform();
    transform().SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    RememberPose();
}

// Reads the pose back instead of keeping Bullet's, so rounding inside the transform does not look
// like a move to PoseChanged.
void PhysicsBody::RememberPose() {
    position_ = transform().position();
    rotation_ = transform().rotation();
}

}  // namespace engine
