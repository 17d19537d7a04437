// Raycasts against real Bullet worlds: nearest hit, length limit, triggers, ignoreRaycast, activation.

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>

#include "engine/physics/PhysicsSettings.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vec3;
using physics_test::AddBox;

// Casts rays into small scenes and checks what they report: the nearest collider, distance, point
// and normal. Most tests start from the same two boxes in line along +z, so a ray from the origin
// hits Near unless something takes Near out of play, and then Far shows through behind it. Tests
// change one property of a box, such as its role, activation, place or size, and cast again. The
// rest cover a turned box, and the static Physics settings, which each scene load sets afresh.
class PhysicsTest : public physics_test::PhysicsFixture {
protected:
    // Two boxes ahead along +z: "Far" (made first) with its near face at z 9.5, "Near" at z 4.5.
    void LoadTwoBoxes() {
        Load([&](engine::Scene& s) {
            // Creating the farther box first means that a query returning the first collider it
            // met, not the nearest, would fail.
            far = &AddBox(s, "Far", Vec3(0.0f, 0.0f, 10.0f), Vec3(1.0f));
            near = &AddBox(s, "Near", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f));
        });
    }
    // Both boxes belong to the scene; these pointers are null until LoadTwoBoxes and must not be
    // used once the scene is unloaded.
    engine::BoxCollider* far = nullptr;
    engine::BoxCollider* near = nullptr;
};

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    const char* expectedCollider;  // nullptr: no hit
    // Measured in world units from the origin, whatever the length of direction; not read when no
    // hit is expected.
    float expectedDistance;
};

class RayTableTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTableTest, FirstHitAlongTheRay) {
    const RayCase c = GetParam();
    LoadTwoBoxes();
    RaycastHit hit;
    const bool hitSomething = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance);
    // The overload without a hit result must give the same answer as the one with it.
    EXPECT_EQ(Physics::Raycast(c.origin, c.direction, c.maxDistance), hitSomething);
    if (!c.expectedCollider) {
        EXPECT_FALSE(hitSomething);
        // Without a hit there is no collider to read.
        return;
    }
    ASSERT_TRUE(hitSomething);
    EXPECT_EQ(hit.collider->gameObject().name, c.expectedCollider);
    EXPECT_EQ(hit.transform(), &hit.collider->transform());
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    // The direction is made unit length first. For (0, 0, 7) the point is at z = 4.5, where the
    // raw vector would put it at 31.5.
    EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::normalize(c.direction) * c.expectedDistance), 0.0f,
                1e-3f);
    EXPECT_LT(glm::dot(hit.normal, c.direction), 0.0f) << "the normal faces the ray";
}

// Infinity stands for a ray with no length limit.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Near's front face is at z = 4.5, so limits of 4.4 and 4.6 fall just short of it and just past
// it. From z = 20 looking back, Far's rear face at 10.5 is 9.5 away. From inside Near, at z = 5,
// its own faces are skipped and Far's front at 9.5 is 4.5 away. The ray at x = 2 misses boxes that
// reach just 0.5 to the side. A zero direction points nowhere and counts as a miss.
INSTANTIATE_TEST_SUITE_P(
    Rays, RayTableTest,
    ::testing::Values(
        RayCase{"NearestOfTwo", Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), kUnlimited, "Near", 4.5f},
        RayCase{"DirectionNeedNotBeUnit", Vec3(0.0f), Vec3(0.0f, 0.0f, 7.0f), kUnlimited, "Near", 4.5f},
        RayCase{"ShortOfTheFirstFace", Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 4.4f, nullptr, 0.0f},
        RayCase{"JustReachingIt", Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), 4.6f, "Near", 4.5f},
        RayCase{"FromBehind", Vec3(0.0f, 0.0f, 20.0f), Vec3(0.0f, 0.0f, -1.0f), kUnlimited, "Far", 9.5f},
        RayCase{"StartingInsideIgnoresThatBox", Vec3(0.0f, 0.0f, 5.0f), Vec3(0.0f, 0.0f, 1.0f), kUnlimited,
                "Far", 4.5f},
        RayCase{"PassingBeside", Vec3(2.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f), kUnlimited, nullptr, 0.0f},
        RayCase{"ZeroDirection", Vec3(0.0f), Vec3(0.0f), kUnlimited, nullptr, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A 2-unit box 10 ahead, turned 30 degrees about the vertical: the ray along +z enters its near face at
// 10 - 1 / cos 30, and the face's normal is turned with it.
TEST_F(PhysicsTest, ATurnedBoxIsHitOnItsFaceWithTheFacesNormal) {
    Load([&](engine::Scene& s) {
        auto& box = AddBox(s, "Turned", Vec3(0.0f, 0.0f, 10.0f), Vec3(2.0f));
        box.transform().SetEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
    });
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    const float cos30 = std::cos(glm::radians(30.0f));
    // 1 / cos 30 is about 1.155, so the ray travels about 8.845.
    EXPECT_NEAR(hit.distance, 10.0f - 1.0f / cos30, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.point, Vec3(0.0f, 0.0f, 10.0f - 1.0f / cos30)), 0.0f, 1e-3f);
    // The near face's normal (0, 0, -1) turned 30 degrees about y becomes (-sin 30, 0, -cos 30).
    EXPECT_NEAR(glm::distance(hit.normal, Vec3(-0.5f, 0.0f, -cos30)), 0.0f, 1e-3f);
}

struct VisibilityCase {
    const char* name;
    bool nearIsTrigger;
    bool nearIgnoresRays;
    bool queriesHitTriggers;
    // The name of the box that the ray should report first.
    const char* expected;
};

class RayVisibilityTest : public PhysicsTest, public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(RayVisibilityTest, TriggersAndIgnoredCollidersLetRaysThrough) {
    const VisibilityCase c = GetParam();
    LoadTwoBoxes();
    near->isTrigger = c.nearIsTrigger;
    near->ignoreRaycast = c.nearIgnoresRays;
    near->enabled = false;  // re-added with its new role
    near->enabled = true;
    // Set after the scene is loaded, because a load writes this static itself and would undo an
    // earlier value.
    Physics::queriesHitTriggers = c.queriesHitTriggers;
    RaycastHit hit;
    // Far is solid in all the cases, so the ray hits something even when Near lets it through.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_EQ(hit.collider->gameObject().name, c.expected);
}

// A trigger is hit just when queriesHitTriggers is on, while ignoreRaycast hides a collider
// whatever that switch says.
INSTANTIATE_TEST_SUITE_P(
    Roles, RayVisibilityTest,
    ::testing::Values(VisibilityCase{"Solid", false, false, false, "Near"},
                      VisibilityCase{"Trigger", true, false, false, "Far"},
                      VisibilityCase{"TriggerWhenQueriesHitTriggers", true, false, true, "Near"},
                      VisibilityCase{"IgnoreRaycast", false, true, false, "Far"},
                      VisibilityCase{"IgnoreRaycastEvenWithTriggersOn", false, true, true, "Far"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DisabledOrInactiveCollidersAreNotHitUntilBack) {
    LoadTwoBoxes();
    RaycastHit hit;
    // Two ways of taking a collider out are tried: disabling the component here, and deactivating
    // its whole object further down.
    near->enabled = false;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_EQ(hit.collider, far);
    near->enabled = true;
    far->gameObject().SetActive(false);
    near->gameObject().SetActive(false);
    // With both objects inactive the ray has nothing left to meet.
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    // Far stays inactive, so the hit below can come from Near alone.
    near->gameObject().SetActive(true);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_EQ(hit.collider, near);
}

TEST_F(PhysicsTest, StaticColliderMovedByCodeIsHitWhereItIsAfterTheNextStep) {
    LoadTwoBoxes();
    near->transform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    // The box is centred at z = 2 with a half size of 0.5, so its face is at 1.5; a stale position
    // would give 4.5.
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsTest, ScaledAndResizedCollidersAreHitAtTheirNewFaces) {
    LoadTwoBoxes();
    near->transform().SetLocalScale(Vec3(1.0f, 1.0f, 3.0f));  // near face at 5 - 1.5
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    // Size is in the object's local units and the scale of 3 still applies: half of 2 * 3 is 3.
    near->size = Vec3(1.0f, 1.0f, 2.0f);  // now 6 long: near face at 5 - 3
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f), hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, SettingsComeFromTheSceneAndResetWithTheNextOne) {
    Load([&](engine::Scene& s) {
        auto& settings = s.CreateObject("Physics").AddComponent<engine::PhysicsSettings>();
        settings.queriesHitTriggers = true;
        settings.gravity = Vec3(0.0f, -2.0f, 0.0f);
    });
    EXPECT_TRUE(Physics::queriesHitTriggers);
    EXPECT_EQ(Physics::gravity, Vec3(0.0f, -2.0f, 0.0f));
    // This scene has no PhysicsSettings, so the values of the scene before must give way to the
    // defaults.
    Load([&](engine::Scene& s) { AddBox(s, "Box", Vec3(0.0f), Vec3(1.0f)); });
    EXPECT_FALSE(Physics::queriesHitTriggers);
    EXPECT_EQ(Physics::gravity, Physics::kDefaultGravity);
}

TEST_F(PhysicsTest, UnloadedSceneLeavesNothingToHit) {
    LoadTwoBoxes();
    // Unloading destroys both boxes, so the check is made with a ray and not through near or far.
    engine_.scenes().UnloadCurrent();
    EXPECT_FALSE(Physics::Raycast(Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace
