#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Solid shapes count as touching within this distance (Bullet keeps contacts a little apart);
// a trigger needs a real overlap.
constexpr float kSolidContactDistance = 0.01f;
constexpr float kTriggerContactDistance = 0.0f;

// Clears a manifold's points when it goes out of scope (for volumes, see Collect).
class TriggerPointsCleared {
public:
    explicit TriggerPointsCleared(btPersistentManifold* manifold) : manifold_(manifold) {}
    TriggerPointsCleared(const TriggerPointsCleared&) = delete;
    TriggerPointsCleared& operator=(const TriggerPointsCleared&) = delete;
    ~TriggerPointsCleared() {
        if (manifold_) manifold_->clearManifold();
    }

private:
    btPersistentManifold* manifold_;
};

}  // namespace

bool ContactTracker::Before(const Pair& a, const Pair& b) {
    if (a.first != b.first) return a.first->creationIndex() < b.first->creationIndex();
    return a.second->creationIndex() < b.second->creationIndex();
}

bool ContactTracker::Resting(const Collider& collider) {
    return !collider.body_ || !collider.body_->object().isActive();
}

void ContactTracker::Collect(btDispatcher& dispatcher, std::vector<ContactMessage>& messages) {
    messages.clear();
    current_.clear();
    for (const Pair& pair : previous_) {
        if (Resting(*pair.first) && Resting(*pair.second)) current_.push_back(pair);
    }
    const auto carried = static_cast<std::ptrdiff_t>(current_.size());  // sorted already
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (!manifold->getBody0()->isActive() && !manifold->getBody1()->isActive()) continue;
        const auto& body0 = *static_cast<const PhysicsBody*>(manifold->getBody0()->getUserPointer());
        const auto& body1 = *static_cast<const PhysicsBody*>(manifold->getBody1()->getUserPointer());
        const bool trigger = body0.kind() == BodyKind::Trigger || body1.kind() == BodyKind::Trigger;
        const float reach = trigger ? kTriggerContactDistance : kSolidContactDistance;
        // Bullet keeps contact points from step to step and drops one only once the bodies drift apart
        // across its normal; a body passing straight through a volume moves along it, so the point would
        // stay, and the overlap with it, until the broadphase happens to drop the pair. A volume's points
        // are read once and cleared: the next step finds them afresh while the shapes still overlap.
        const TriggerPointsCleared clearAfter(trigger ? manifold : nullptr);
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            if (point.getDistance() >= reach) continue;
            Collider* a = body0.ColliderAt(point.m_index0);
            Collider* b = body1.ColliderAt(point.m_index1);
            // A body's own trigger volume does not see the body.
            if (&a->gameObject() == &b->gameObject()) break;
            Vec3 normalOnB = FromBullet(point.m_normalWorldOnB);
            if (b->creationIndex() < a->creationIndex()) {
                std::swap(a, b);
                normalOnB = -normalOnB;
            }
            current_.push_back({a, b, trigger, FromBullet(point.getPositionWorldOnB()), normalOnB});
            break;
        }
    }
    std::sort(current_.begin() + carried, current_.end(), Before);
    merged_.clear();
    std::merge(current_.begin(), current_.begin() + carried, current_.begin() + carried, current_.end(),
               std::back_inserter(merged_), Before);
    current_.swap(merged_);
    current_.erase(std::unique(current_.begin(), current_.end(), Same), current_.end());

    // Walk both sorted lists together: only in current is a begin, in both a stay, only in previous an end.
    auto was = previous_.begin();
    auto is = current_.begin();
    while (was != previous_.end() || is != current_.end()) {
        if (is == current_.end() || (was != previous_.end() && Before(*was, *is))) {
            if (was->trigger) messages.push_back({ContactEvent::TriggerExit, was->first, was->second});
            ++was;
        } else if (was == previous_.end() || Before(*is, *was)) {
            messages.push_back({is->trigger ? ContactEvent::TriggerEnter : ContactEvent::CollisionEnter,
                                is->first, is->second, is->point, is->normalOnSecond});
            ++is;
        } else {
            if (is->trigger) messages.push_back({ContactEvent::TriggerStay, is->first, is->second});
            ++was;
            ++is;
        }
    }
    previous_.swap(current_);
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(previous_,
                  [&](const Pair& pair) { return pair.first == &collider || pair.second == &collider; });
}

}  // namespace engine
