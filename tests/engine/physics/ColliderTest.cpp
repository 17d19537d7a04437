// World bounds of the collider shapes, and triangle-mesh colliders.

#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/DebugLog.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Vec3;

// Checks the world bounds of box, sphere and capsule colliders, and how rays meet triangle meshes.
// Each test builds its objects in Load and then reads bounds or casts rays; component pointers
// taken inside Load stay usable because the scene keeps the objects. The mesh tests cover a sound
// mesh, solid from its front alone, and one with a bad index, which must be reported and kept out
// of the world.
class ColliderTest : public physics_test::PhysicsFixture {};

// Compares axis by axis, so a failure shows which component is off.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ColliderTest, BoundsFollowPositionScaleRotationAndCenter) {
    engine::BoxCollider* box = nullptr;
    engine::SphereCollider* sphere = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    Load([&](engine::Scene& s) {
        box = &physics_test::AddBox(s, "Box", Vec3(1.0f, 2.0f, 3.0f), Vec3(2.0f, 1.0f, 1.0f));
        box->center = Vec3(0.0f, 0.0f, 1.0f);
        box->transform().SetLocalScale(Vec3(1.0f, 4.0f, 1.0f));
        box->transform().SetEulerAngles(Vec3(0.0f, 90.0f, 0.0f));  // local +z turns to +x
        auto& ball = s.CreateObject("Ball");
        sphere = &ball.AddComponent<engine::SphereCollider>();
        sphere->radius = 2.0f;
        auto& pill = s.CreateObject("Pill");
        capsule = &pill.AddComponent<engine::CapsuleCollider>();
        // Direction 0 lays the capsule along x.
        capsule->direction = 0;
        capsule->height = 3.0f;
    });
    // Local box spans x [-1, 1], y [-0.5, 0.5] · 4, z [0.5, 1.5]; turned, its z becomes world x.
    ExpectNear(box->bounds().min(), Vec3(1.5f, 0.0f, 2.0f));
    // Added to the object's position (1, 2, 3), the turned box spans 1 + 0.5 to 1 + 1.5 in x, 2 -
    // 2 to 2 + 2 in y and 3 - 1 to 3 + 1 in z.
    ExpectNear(box->bounds().max(), Vec3(2.5f, 4.0f, 4.0f));
    EXPECT_TRUE(box->bounds().Contains(Vec3(2.0f, 3.9f, 3.0f)));
    EXPECT_FALSE(box->bounds().Contains(Vec3(1.0f, 2.0f, 3.0f)))
        << "the centre offset moved it off the origin";
    ExpectNear(sphere->bounds().size, Vec3(4.0f));
    // The height of 3 includes the round caps, so it is the full length along x; the other two
    // sides are the diameter.
    ExpectNear(capsule->bounds().size, Vec3(3.0f, 1.0f, 1.0f));
}

TEST_F(ColliderTest, MeshColliderIsHitOnItsFrontFaces) {
    Load([&](engine::Scene& s) {
        auto& ground = s.CreateObject("Ground");
        ground.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));
        auto& mesh = ground.AddComponent<engine::MeshCollider>();
        // Vertices are local to the object, which stands at y = 1. The ray from y = 5 thus travels
        // 4.
        mesh.vertices = {Vec3(-5, 0, -5), Vec3(5, 0, -5), Vec3(5, 0, 5), Vec3(-5, 0, 5)};
        mesh.indices = {0, 2, 1, 0, 3, 2};  // wound so that their fronts face up
    });
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(Vec3(1.0f, 5.0f, 1.0f), Vec3(0.0f, -1.0f, 0.0f), hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(engine::Physics::Raycast(Vec3(1.0f, -5.0f, 1.0f), Vec3(0.0f, 1.0f, 0.0f)))
        << "the back faces let rays through";
}

TEST_F(ColliderTest, MeshWithBadIndicesIsLeftOutAndNamed) {
    // Lines logged by earlier tests would spoil the count below.
    engine::ClearDebugLogLines();
    Load([&](engine::Scene& s) {
        auto& mesh = s.CreateObject("Broken Mesh").AddComponent<engine::MeshCollider>();
        mesh.vertices = {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)};
        // There are three vertices, so 2 is the highest valid index and 7 points past the end.
        mesh.indices = {0, 1, 7};
    });
    Steps(2);
    // Exactly one line after two steps: the mesh is reported once, not again on each step.
    ASSERT_EQ(engine::DebugLogLines().size(), 1u);
    EXPECT_NE(engine::DebugLogLines()[0].find("Broken Mesh"), std::string::npos);
    EXPECT_FALSE(engine::Physics::Raycast(Vec3(0.2f, 1.0f, 0.2f), Vec3(0.0f, -1.0f, 0.0f)));
}

}  // namespace
