/*
 * Empties the world in bulk, pairs first and then objects, and limits motion prediction to awake
 * dynamic bodies.
 */
#include "engine/physics/DynamicsWorld.h"

namespace engine {
namespace {

// Returning true makes the pair cache remove the pair, which also frees its collision algorithm
// and contacts.
struct DropEveryPair final : btOverlapCallback {
    bool processOverlap(btBroadphasePair&) override { return true; }
};

}  // namespace

void DynamicsWorld::DropAllPairs() {
    DropEveryPair dropAll;
    getBroadphase()->getOverlappingPairCache()->processAllOverlappingPairs(&dropAll, getDispatcher());
}

void DynamicsWorld::RemoveAllObjects() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) {
            getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, getDispatcher());
            getBroadphase()->destroyProxy(proxy, getDispatcher());
            // Detached objects keep no handle or index into this world; they are not deleted here.
            object->setBroadphaseHandle(nullptr);
        }
        object->setWorldArrayIndex(-1);
    }
    m_collisionObjects.clear();
    // Rigid bodies are listed here too, so both lists must be emptied together.
    m_nonStaticRigidBodies.clear();
}

void DynamicsWorld::predictUnconstraintMotion(btScalar step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        // Velocities are integrated in the solver; only the predicted pose is needed here.
        body->applyDamping(step);
        // Writes the predicted pose to the interpolation transform; the body's actual world
        // transform stays put until the step integrates it.
        body->predictIntegratedTransform(step, body->getInterpolationWorldTransform());
    }
}

}  // namespace engine
