#include "engine/physics/FixedObjects.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <new>

namespace engine {
namespace {

constexpr int kFixedGroups = btBroadphaseProxy::StaticFilter | btBroadphaseProxy::SensorTrigger;
// Fewer pending objects than this go in one by one, the way Bullet inserts them.
constexpr int kBatchAtLeast = 64;

// The box the broadphase keeps for an object: its shape's bounds, widened by the distance at which
// Bullet starts keeping contacts (as btCollisionWorld::updateSingleAabb does).
void BroadphaseBox(const btCollisionObject& object, btVector3& low, btVector3& high) {
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= reach;
    high += reach;
}

// Tree nodes are made as btDbvt makes them, so that Bullet frees them as its own.
btDbvtNode* NewNode(btDbvtNode* parent) {
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    node->childs[0] = node->childs[1] = nullptr;
    return node;
}

// A balanced tree over leaves[begin, end), by halves; btDbvt::optimizeTopDown then sorts it spatially.
btDbvtNode* HalvingTree(btDbvtNode** leaves, int begin, int end, btDbvtNode* parent) {
    if (end - begin == 1) {
        leaves[begin]->parent = parent;
        return leaves[begin];
    }
    btDbvtNode* node = NewNode(parent);
    const int middle = begin + (end - begin) / 2;
    node->childs[0] = HalvingTree(leaves, begin, middle, node);
    node->childs[1] = HalvingTree(leaves, middle, end, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// Hangs `subtree` (with its `leaves`) into `tree` beside what is there.
void Graft(btDbvt& tree, btDbvtNode* subtree, int leaves) {
    if (!tree.m_root) {
        tree.m_root = subtree;
    } else {
        btDbvtNode* top = NewNode(nullptr);
        top->childs[0] = tree.m_root;
        top->childs[1] = subtree;
        tree.m_root->parent = top;
        subtree->parent = top;
        Merge(top->childs[0]->volume, top->childs[1]->volume, top->volume);
        tree.m_root = top;
    }
    tree.m_leaves += leaves;
}

// Pairs one moving proxy with the new fixed leaves its box overlaps.
struct PairWithMover final : btDbvt::ICollide {
    PairWithMover(btOverlappingPairCache& pairs, btBroadphaseProxy& mover) : pairs(pairs), mover(mover) {}
    void Process(const btDbvtNode* leaf) override {
        // The cache refuses pairs whose groups and masks do not meet.
        pairs.addOverlappingPair(&mover, static_cast<btBroadphaseProxy*>(leaf->data));
    }
    btOverlappingPairCache& pairs;
    btBroadphaseProxy& mover;
};

void AppendToStage(btDbvtProxy* proxy, btDbvtProxy*& list) {
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
}

}  // namespace

FixedObjects::FixedObjects(btDbvtBroadphase& broadphase, btDispatcher& dispatcher)
    : broadphase_(broadphase), dispatcher_(dispatcher) {}

bool FixedObjects::IsFixed(int group, int mask) { return (group & kFixedGroups) && !(mask & kFixedGroups); }

void FixedObjects::Add(btCollisionObject& object, int group, int mask) {
    pending_.push_back({&object, group, mask});
}

void FixedObjects::Remove(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) {
        std::erase_if(pending_, [&](const Pending& pending) { return pending.object == &object; });
        return;
    }
    broadphase_.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher_);
    broadphase_.destroyProxy(proxy, &dispatcher_);
    object.setBroadphaseHandle(nullptr);
    // The object's world-array slot, unused by fixed objects, holds its place in inserted_.
    const int index = object.getWorldArrayIndex();
    inserted_[index] = inserted_.back();
    inserted_[index]->setWorldArrayIndex(index);
    inserted_.pop_back();
    object.setWorldArrayIndex(-1);
}

void FixedObjects::Refresh(btCollisionObject& object) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    btVector3 low, high;
    BroadphaseBox(object, low, high);
    broadphase_.setAabb(proxy, low, high, &dispatcher_);
}

void FixedObjects::Flush() {
    if (pending_.empty()) return;
    if (static_cast<int>(pending_.size()) < kBatchAtLeast) {
        for (const Pending& pending : pending_) InsertOne(pending);
    } else {
        InsertBatch();
    }
    pending_.clear();
}

void FixedObjects::RemoveAll() {
    pending_.clear();
    for (btCollisionObject* object : inserted_) {
        broadphase_.destroyProxy(object->getBroadphaseHandle(), &dispatcher_);
        object->setBroadphaseHandle(nullptr);
        object->setWorldArrayIndex(-1);
    }
    inserted_.clear();
}

void FixedObjects::InsertOne(const Pending& pending) {
    btVector3 low, high;
    BroadphaseBox(*pending.object, low, high);
    btBroadphaseProxy* proxy =
        broadphase_.createProxy(low, high, pending.object->getCollisionShape()->getShapeType(), pending.object,
                                pending.group, pending.mask, &dispatcher_);
    pending.object->setBroadphaseHandle(proxy);
    pending.object->setWorldArrayIndex(static_cast<int>(inserted_.size()));
    inserted_.push_back(pending.object);
}

void FixedObjects::InsertBatch() {
    // Proxies and leaves made as btDbvtBroadphase::createProxy makes them, but put straight into the
    // tree of objects at rest (Bullet moves a proxy there after it stays still for a few steps).
    btAlignedObjectArray<btDbvtNode*> leaves;
    leaves.reserve(static_cast<int>(pending_.size()));
    for (const Pending& pending : pending_) {
        btVector3 low, high;
        BroadphaseBox(*pending.object, low, high);
        auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16))
            btDbvtProxy(low, high, pending.object, pending.group, pending.mask);
        proxy->m_uniqueId = ++broadphase_.m_gid;
        proxy->stage = btDbvtBroadphase::STAGECOUNT;
        btDbvtNode* leaf = NewNode(nullptr);
        leaf->volume = btDbvtVolume::FromMM(low, high);
        leaf->data = proxy;
        proxy->leaf = leaf;
        leaves.push_back(leaf);
        pending.object->setBroadphaseHandle(proxy);
        pending.object->setWorldArrayIndex(static_cast<int>(inserted_.size()));
        inserted_.push_back(pending.object);
    }

    // The new leaves as a tree of their own, sorted, for the pair search.
    btDbvt batch;
    batch.m_root = HalvingTree(&leaves[0], 0, leaves.size(), nullptr);
    batch.m_leaves = leaves.size();
    batch.optimizeTopDown(kTreeBottomUpGroup);

    // Only objects that can move pair with fixed ones; every proxy of the broadphase is in one stage list.
    btOverlappingPairCache& pairs = *broadphase_.m_paircache;
    for (btDbvtProxy* stage : broadphase_.m_stageRoots) {
        for (btDbvtProxy* proxy = stage; proxy; proxy = proxy->links[1]) {
            if (IsFixed(proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask)) continue;
            PairWithMover pairing(pairs, *proxy);
            batch.collideTV(batch.m_root, proxy->leaf->volume, pairing);
        }
    }
    for (int i = 0; i < leaves.size(); ++i) {
        AppendToStage(static_cast<btDbvtProxy*>(leaves[i]->data),
                      broadphase_.m_stageRoots[btDbvtBroadphase::STAGECOUNT]);
    }

    btDbvt& resting = broadphase_.m_sets[1];
    Graft(resting, batch.m_root, batch.m_leaves);
    batch.m_root = nullptr;
    batch.m_leaves = 0;
    // Rebalanced as a whole once it has doubled: grafting batches keeps it shallow until then.
    if (resting.m_leaves >= 2 * balancedAt_) {
        resting.optimizeTopDown(kTreeBottomUpGroup);
        balancedAt_ = resting.m_leaves;
    }
}

}  // namespace engine
