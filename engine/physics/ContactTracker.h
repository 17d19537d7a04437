#pragma once
// Turns the touching pairs Bullet found in a step into enter, stay and exit messages: it keeps the
// previous step's pairs (sorted by the colliders' creation order, so messages come in a fixed order)
// and compares. Only pairs with an awake body are read from Bullet's manifolds: Bullet does not test
// two resting bodies (asleep, or fixed), so their pair is as it was. Pairs of a collider that leaves the
// world are forgotten without an exit.

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

class btDispatcher;

namespace engine {

class Collider;

enum class ContactEvent { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct ContactMessage {
    ContactEvent event;
    Ref<Collider> first;
    Ref<Collider> second;
    Vec3 point{0.0f};
    Vec3 normalOnSecond{0.0f};  // contact normal pointing from the second collider towards the first
};

class ContactTracker {
public:
    // Reads the step's contact manifolds and appends its messages to `messages` (cleared first).
    void Collect(btDispatcher& dispatcher, std::vector<ContactMessage>& messages);
    void Forget(const Collider& collider);

private:
    struct Pair {
        Collider* first;  // the one created first
        Collider* second;
        bool trigger;
        Vec3 point;
        Vec3 normalOnSecond;
    };
    static bool Before(const Pair& a, const Pair& b);
    static bool Same(const Pair& a, const Pair& b) { return a.first == b.first && a.second == b.second; }
    static bool Resting(const Collider& collider);

    std::vector<Pair> previous_;
    std::vector<Pair> current_;
    std::vector<Pair> merged_;  // kept for its room
};

}  // namespace engine
