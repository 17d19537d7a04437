#pragma once
// Bullet's discrete dynamics world, with the per-step work for bodies at rest left out: a sleeping body
// has no velocity, so predicting its motion (which Bullet does for every body, awake or not) changes
// nothing. Fixed objects are not in its object list at all (see FixedObjects), so Bullet's loops over
// that list (bounds, islands, kinematic state) see only what can move.

#include <btBulletDynamicsCommon.h>

namespace engine {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Drops every broadphase pair and contact in one pass over the pair list; removing objects one by
    // one afterwards then costs nothing per pair (Bullet otherwise scans every pair for each removal).
    void DropAllPairs();
    // Takes every object out (after DropAllPairs), in time linear in their number; removeRigidBody
    // searches the body list for each body.
    void RemoveAllObjects();

protected:
    void predictUnconstraintMotion(btScalar step) override;
};

}  // namespace engine
