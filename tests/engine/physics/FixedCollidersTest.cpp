// Fixed colliders (static and trigger) in number: boxes piled at one spot go into the world without
// pairing with one another, whether a few or a scene's worth arrive together, and still meet what moves;
// a static moved by code is where its transform is for the next query; unloading takes everything out.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Vec3;
using physics_test::AddBody;
using physics_test::AddBox;
using physics_test::Count;
using physics_test::Heard;
using physics_test::Listener;

class FixedCollidersTest : public physics_test::PhysicsFixture {
protected:
    int Pairs() { return scene().System<engine::PhysicsWorld>().pairCount(); }
};

struct PileCase {
    const char* name;
    int boxes;             // unit static boxes, all at the origin
    bool bodyInSameLoad;  // the falling body arrives with them, or once they are in the world
};

class StaticPileTest : public FixedCollidersTest, public ::testing::WithParamInterface<PileCase> {};

TEST_P(StaticPileTest, StaticsMakeNoPairsTogetherButMeetTheBodyThatLandsOnThem) {
    const PileCase c = GetParam();
    engine::Rigidbody* body = nullptr;
    Load([&](engine::Scene& s) {
        for (int i = 0; i < c.boxes; ++i) AddBox(s, "Pile", Vec3(0.0f), Vec3(1.0f));
        if (c.bodyInSameLoad) body = &AddBody(s, "Body", Vec3(0.0f, 3.0f, 0.0f));
    });
    if (!c.bodyInSameLoad) {
        EXPECT_EQ(Pairs(), 0) << "fixed boxes never pair with one another";
        Steps(1);
        body = &AddBody(scene(), "Body", Vec3(0.0f, 3.0f, 0.0f));
    }
    Steps(100);
    EXPECT_NEAR(body->transform().position().y, 1.0f, 0.05f) << "it rests on top of the pile";
    EXPECT_EQ(Pairs(), c.boxes) << "one pair for each box under the body, none between the boxes";
}

INSTANTIATE_TEST_SUITE_P(
    OneByOneAndInBulk, StaticPileTest,
    ::testing::Values(PileCase{"FewWithBody", 10, true}, PileCase{"FewThenBody", 10, false},
                      PileCase{"ManyWithBody", 2000, true}, PileCase{"ManyThenBody", 2000, false}),
    [](const auto& info) { return info.param.name; });

class TriggerPileTest : public FixedCollidersTest, public ::testing::WithParamInterface<int> {};

TEST_P(TriggerPileTest, AMoverPassingThroughOverlappingVolumesEntersAndLeavesEachOnce) {
    const int volumes = GetParam();
    std::vector<Heard> heard;
    engine::GameObject* mover = nullptr;
    Load([&](engine::Scene& s) {
        for (int i = 0; i < volumes; ++i) AddBox(s, "Volume", Vec3(0.0f, 1.0f, 0.0f), Vec3(1.0f), true);
        auto& body = AddBody(s, "Mover", Vec3(-3.0f, 1.0f, 0.0f), Vec3(0.5f));
        body.isKinematic = true;
        mover = &body.gameObject();
        mover->AddComponent<Listener>(heard, step);
    });
    EXPECT_EQ(Pairs(), 0) << "volumes never pair with one another, and the mover is away from them";
    for (int i = 0; i < 60; ++i) {
        mover->transform().Translate(Vec3(0.1f, 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_EQ(Count(heard, "enter"), volumes);
    EXPECT_EQ(Count(heard, "exit"), volumes);
    EXPECT_GE(Count(heard, "stay"), volumes);
}

INSTANTIATE_TEST_SUITE_P(OneByOneAndInBulk, TriggerPileTest, ::testing::Values(10, 300));

TEST_F(FixedCollidersTest, AStaticMovedByCodeIsHitWhereItIsBeforeAnyStep) {
    engine::BoxCollider* wall = nullptr;
    Load([&](engine::Scene& s) { wall = &AddBox(s, "Wall", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f)); });
    Steps(1);
    wall->transform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    wall->transform().SetPosition(Vec3(0.0f, 5.0f, 2.0f));
    EXPECT_FALSE(engine::Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f));
}

// Casts a ray when it is disabled, as a behaviour tidying up during an unload might.
class RayOnDisable : public engine::Behaviour {
public:
    explicit RayOnDisable(int& hits) : hits_(hits) {}
    void OnDisable() override { hits_ += engine::Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f); }

private:
    int& hits_;
};

TEST_F(FixedCollidersTest, UnloadingTakesEverythingOutAtOnceAndQueriesDuringItFindNothing) {
    int hits = 0;
    Load([&](engine::Scene& s) {
        physics_test::AddFloor(s);
        for (int i = 0; i < 100; ++i) AddBox(s, "Crate", Vec3(0.0f, 0.5f, 3.0f), Vec3(1.0f));
        for (int i = 0; i < 20; ++i) AddBody(s, "Box", Vec3(static_cast<float>(i) - 10.0f, 0.6f, -3.0f));
        s.CreateObject("Tidy").AddComponent<RayOnDisable>(hits);
    });
    Steps(20);
    ASSERT_TRUE(engine::Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f));
    engine_.scenes().UnloadCurrent();
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(engine::Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f));
}

}  // namespace
