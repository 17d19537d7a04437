#pragma once
// The fixed collision objects of a world (static colliders and triggers): they live in the broadphase
// alone, not in the dynamics world's object list, so Bullet's per-step loops over that list never meet
// them and a fixed object costs nothing per step. Objects added between two uses of the broadphase (a
// scene loading) go in together: built into one balanced tree and paired only with objects that can
// move, since fixed objects never touch one another. Bullet's one-by-one insertion pairs each new
// object against everything it overlaps and grows a chain for boxes at one spot, which is quadratic.

#include <cstddef>
#include <vector>

class btCollisionObject;
class btDispatcher;
struct btDbvtBroadphase;

namespace engine {

class FixedObjects {
public:
    FixedObjects(btDbvtBroadphase& broadphase, btDispatcher& dispatcher);
    FixedObjects(const FixedObjects&) = delete;
    FixedObjects& operator=(const FixedObjects&) = delete;

    // `group` must be one that never pairs with itself or with the other fixed groups (see IsFixed).
    void Add(btCollisionObject& object, int group, int mask);
    void Remove(btCollisionObject& object);
    // After a fixed object moved: its broadphase box follows (a pending one is placed when it goes in).
    void Refresh(btCollisionObject& object);
    // Puts the pending objects into the broadphase; called before every step and query.
    void Flush();
    // Removes every fixed object from the broadphase, for a world being torn down whose pairs are gone.
    void RemoveAll();

    // Leaves per bottom-up group when a broadphase tree is rebuilt: Bullet's default of 128 makes the
    // bottom-up pass, cubic in the group size, the slowest part of a rebuild; 32 keeps rays as fast.
    static constexpr int kTreeBottomUpGroup = 32;

    // True for a broadphase group and mask that this class may hold.
    static bool IsFixed(int group, int mask);

private:
    struct Pending {
        btCollisionObject* object;
        int group;
        int mask;
    };
    void InsertOne(const Pending& pending);
    void InsertBatch();

    btDbvtBroadphase& broadphase_;
    btDispatcher& dispatcher_;
    std::vector<Pending> pending_;
    std::vector<btCollisionObject*> inserted_;  // every fixed object with a proxy, for RemoveAll
    int balancedAt_ = 0;  // fixed leaves when the fixed tree was last rebuilt balanced
};

}  // namespace engine
