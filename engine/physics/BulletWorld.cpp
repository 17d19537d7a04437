#include "engine/physics/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <utility>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/FixedObjects.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
namespace {

PhysicsBody& BodyOf(const btCollisionObject& object) {
    return *static_cast<PhysicsBody*>(object.getUserPointer());
}

// Bullet reports a hit's normal in world space or in the hit object's space, as `normalInWorldSpace` says.
btVector3 WorldNormal(const btVector3& normal, const btCollisionObject& hit, bool normalInWorldSpace) {
    return normalInWorldSpace ? normal : hit.getWorldTransform().getBasis() * normal;
}

// The collider of a compound body that a hit landed on.
Collider* HitCollider(const btCollisionObject& hit, const btCollisionWorld::LocalShapeInfo* shapeInfo) {
    return BodyOf(hit).ColliderAt(shapeInfo ? shapeInfo->m_triangleIndex : -1);
}

// The nearest hit on a collider that the ray may hit, entering it from outside.
class FirstRayHit : public btCollisionWorld::ClosestRayResultCallback {
public:
    FirstRayHit(const btVector3& from, const btVector3& to, bool hitTriggers, bool honourIgnoreRaycast,
                const btCollisionObject* self)
        : ClosestRayResultCallback(from, to),
          hitTriggers_(hitTriggers),
          honourIgnoreRaycast_(honourIgnoreRaycast),
          self_(self) {
        // The GJK cast keeps hit points exact on long rays; the default cast lands millimetres short.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                  btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self_) return false;
        const PhysicsBody& body = BodyOf(*object);
        if (body.kind() == BodyKind::Trigger && !hitTriggers_) return false;
        if (honourIgnoreRaycast_ && body.colliders().size() == 1 && body.colliders().front()->ignoreRaycast) {
            return false;
        }
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        if (object->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
        // A box is met here, exactly and far cheaper than by Bullet's general convex cast.
        MeetBox(*object, static_cast<const btBoxShape&>(*object->getCollisionShape()));
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            WorldNormal(result.m_hitNormalLocal, *result.m_collisionObject, normalInWorldSpace);
        // A ray that starts inside a collider does not see it; neither does one leaving through a face.
        if (result.m_hitFraction <= 0.0f || normal.dot(m_rayToWorld - m_rayFromWorld) >= 0.0f) {
            return m_closestHitFraction;
        }
        Collider* collider = HitCollider(*result.m_collisionObject, result.m_localShapeInfo);
        if (honourIgnoreRaycast_ && collider->ignoreRaycast) return m_closestHitFraction;
        hitCollider = collider;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    Collider* hitCollider = nullptr;

private:
    // Slab test in the box's own space, with the ray's fraction as the parameter: a hit where the ray
    // enters the box from outside, nearer than the nearest so far. A ray starting inside sees nothing.
    void MeetBox(const btCollisionObject& object, const btBoxShape& box) const {
        const btTransform& pose = object.getWorldTransform();
        const btVector3 origin = pose.invXform(m_rayFromWorld);
        const btVector3 direction = pose.getBasis().transpose() * (m_rayToWorld - m_rayFromWorld);
        const btVector3 half = box.getHalfExtentsWithMargin();
        btScalar enter = -BT_LARGE_FLOAT;
        btScalar exit = BT_LARGE_FLOAT;
        int enterAxis = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (btFabs(direction[axis]) < SIMD_EPSILON) {
                if (btFabs(origin[axis]) > half[axis]) return;
                continue;
            }
            btScalar near = (-half[axis] - origin[axis]) / direction[axis];
            btScalar far = (half[axis] - origin[axis]) / direction[axis];
            if (near > far) std::swap(near, far);
            if (near > enter) {
                enter = near;
                enterAxis = axis;
            }
            exit = btMin(exit, far);
            if (enter > exit) return;
        }
        if (enterAxis < 0 || enter <= btScalar(0) || enter >= m_closestHitFraction) return;
        btVector3 normal(0, 0, 0);
        normal[enterAxis] = direction[enterAxis] > 0 ? btScalar(-1) : btScalar(1);
        // Bullet asks through a const function; the callback itself is ours and not const.
        auto& self = const_cast<FirstRayHit&>(*this);
        self.m_closestHitFraction = enter;
        self.m_collisionObject = &object;
        self.m_hitNormalWorld = pose.getBasis() * normal;
        self.m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, enter);
        self.hitCollider = BodyOf(object).colliders().front();
    }

    bool hitTriggers_;
    bool honourIgnoreRaycast_;
    const btCollisionObject* self_;
};

// The nearest solid surface a swept shape moves into.
class FirstSweepHit : public btCollisionWorld::ClosestConvexResultCallback {
public:
    FirstSweepHit(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self_ || !object->hasContactResponse()) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            WorldNormal(result.m_hitNormalLocal, *result.m_hitCollisionObject, normalInWorldSpace);
        // Surfaces the shape is leaving do not hold it back (it may start touching them).
        if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0.0f) return m_closestHitFraction;
        hitCollider = HitCollider(*result.m_hitCollisionObject, result.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    Collider* hitCollider = nullptr;

private:
    const btCollisionObject* self_;
};

// Fewer moving objects than this are not worth rebalancing the broadphase for.
constexpr int kBalanceAtLeast = 64;

constexpr int kSolverIterations = 20;
constexpr float kSecondsToSleep = 0.5f;

// Rays longer than this count as unlimited.
constexpr float kUnlimitedRayLength = 10000.0f;

bool IsFixed(const PhysicsBody& body) { return !body.rigid() && FixedObjects::IsFixed(body.group(), body.mask()); }

}  // namespace

struct BulletWorld::Parts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    FixedObjects fixed{broadphase, dispatcher};
};

BulletWorld::BulletWorld() : parts_(std::make_unique<Parts>()) {
    // Boxes of sleeping objects are refreshed by us when code moves them.
    parts_->world.setForceUpdateAllAabbs(false);
    // Twice Bullet's solver iterations keep a stack of 32 boxes standing long enough for it to fall
    // asleep, and bodies sleep after half a second at rest instead of two: tall stacks otherwise drift,
    // topple and bring their neighbours down into one heap that never rests. (Bullet keeps the time in
    // one process-wide value; every world sets the same.)
    parts_->world.getSolverInfo().m_numIterations = kSolverIterations;
    gDeactivationTime = kSecondsToSleep;
}

BulletWorld::~BulletWorld() {
    // Bodies outlive nothing here: everything still in the world goes before Bullet's parts, pairs first
    // in one pass so that each removal after them is cheap.
    parts_->world.DropAllPairs();
    parts_->fixed.RemoveAll();
    parts_->world.RemoveAllObjects();
}

void BulletWorld::Add(PhysicsBody& body) {
    if (btRigidBody* rigid = body.rigid()) {
        parts_->world.addRigidBody(rigid, body.group(), body.mask());
    } else if (IsFixed(body)) {
        parts_->fixed.Add(body.object(), body.group(), body.mask());
        return;
    } else {
        parts_->world.addCollisionObject(&body.object(), body.group(), body.mask());
    }
    const int count = parts_->world.getNumCollisionObjects();
    if (count >= 2 * balancedAt_ + kBalanceAtLeast) {
        parts_->broadphase.m_sets[0].optimizeTopDown(FixedObjects::kTreeBottomUpGroup);
        balancedAt_ = count;
    }
}

void BulletWorld::Remove(PhysicsBody& body) {
    if (btRigidBody* rigid = body.rigid()) {
        parts_->world.removeRigidBody(rigid);
    } else if (IsFixed(body)) {
        parts_->fixed.Remove(body.object());
    } else {
        parts_->world.removeCollisionObject(&body.object());
    }
}

void BulletWorld::Refresh(PhysicsBody& body) {
    if (IsFixed(body)) {
        parts_->fixed.Refresh(body.object());
    } else {
        parts_->world.updateSingleAabb(&body.object());
    }
}

void BulletWorld::SetGravity(Vec3 gravity) {
    parts_->world.setGravity(ToBullet(gravity));
}

void BulletWorld::Step(float step) {
    parts_->fixed.Flush();
    parts_->world.stepSimulation(step, 0, step);
}

btDispatcher& BulletWorld::dispatcher() const {
    return parts_->dispatcher;
}

int BulletWorld::pairCount() const {
    parts_->fixed.Flush();
    return parts_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

bool BulletWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers,
                          RaycastHit* hit) const {
    const float length = std::min(maxDistance, kUnlimitedRayLength);
    if (!(length > 0.0f)) return false;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + direction * length);
    FirstRayHit callback(from, to, hitTriggers, true, nullptr);
    parts_->fixed.Flush();
    parts_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    if (hit) {
        hit->point = FromBullet(callback.m_hitPointWorld);
        hit->normal = glm::normalize(FromBullet(callback.m_hitNormalWorld));
        hit->distance = callback.m_closestHitFraction * length;
        hit->collider = callback.hitCollider;
    }
    return true;
}

bool BulletWorld::Sweep(const btConvexShape& shape, const btCollisionObject* self, Vec3 from, Vec3 to,
                        SweepHit& hit) const {
    const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
    const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
    FirstSweepHit callback(start.getOrigin(), end.getOrigin(), self);
    parts_->fixed.Flush();
    parts_->world.convexSweepTest(&shape, start, end, callback);
    if (!callback.hasHit()) return false;
    hit.fraction = callback.m_closestHitFraction;
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = glm::normalize(FromBullet(callback.m_hitNormalWorld));
    hit.collider = callback.hitCollider;
    return true;
}

bool BulletWorld::SolidRay(const btCollisionObject* self, Vec3 from, Vec3 to, SweepHit& hit) const {
    const btVector3 start = ToBullet(from);
    const btVector3 end = ToBullet(to);
    FirstRayHit callback(start, end, false, false, self);
    parts_->fixed.Flush();
    parts_->world.rayTest(start, end, callback);
    if (!callback.hasHit()) return false;
    hit.fraction = callback.m_closestHitFraction;
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = glm::normalize(FromBullet(callback.m_hitNormalWorld));
    hit.collider = callback.hitCollider;
    return true;
}

}  // namespace engine
