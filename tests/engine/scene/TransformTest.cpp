// World and local poses through a hierarchy.

#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"

namespace {

using engine::Vec3;

// Checks how a parent's position, rotation and scale combine with a child's local pose, and how
// the hierarchy is walked and changed. The tests set poses on a parent and child of one scene and
// compare the results at once, with no frames run, so poses must be up to date as soon as a setter
// returns. Vectors are compared per axis within 1e-4, because rotations leave small rounding
// errors.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    // Declaration order matters: the parent is created from the scene and the child from the
    // parent.
    engine::Scene scene{"transforms"};
    engine::Transform& parent = scene.CreateObject("Parent").transform();
    engine::Transform& child = scene.CreateObject("Child", &parent).transform();
};

TEST_F(TransformTest, ChildWorldPoseFollowsParent) {
    parent.SetPosition({10, 0, 0});
    // A quarter turn about Y takes +Z to +X, so the child's local (0, 0, 2) becomes (2, 0, 0) and
    // lands at x = 12.
    parent.SetEulerAngles({0, 90, 0});
    child.SetLocalPosition({0, 0, 2});
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.right(), {0, 0, -1});
    ExpectNear(child.up(), {0, 1, 0});

    child.SetPosition({10, 5, -3});
    // The world offset from the parent is (0, 5, -3); undoing the quarter turn makes it (3, 5, 0).
    ExpectNear(child.localPosition(), {3, 5, 0});
    child.SetRotation(engine::Euler(0, 0, 0));
    // Cancelling the parent's 90 degrees takes -90, which is reported as 270.
    ExpectNear(child.localEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, ScaleAppliesToChildPositions) {
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({1, 0, 0});
    ExpectNear(child.position(), {2, 0, 0});
    ExpectNear(parent.InverseTransformPoint({4, 0, 0}), {2, 0, 0});
    // The parent's scale gives 4 / 2 = 2, then the child's own offset of 1 is taken off.
    ExpectNear(child.InverseTransformPoint({4, 0, 0}), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseOrLocalPoseAsAsked) {
    parent.SetPosition({5, 0, 0});
    engine::Transform& other = scene.CreateObject("Other").transform();
    other.SetPosition({1, 1, 1});
    other.SetParent(&parent);
    ExpectNear(other.position(), {1, 1, 1});
    // The world pose is kept by default, so the local one absorbs the difference: 1 - 5 = -4.
    ExpectNear(other.localPosition(), {-4, 1, 1});

    // With `false` the local pose is kept instead, and without a parent it becomes the world pose.
    other.SetParent(nullptr, false);
    ExpectNear(other.position(), {-4, 1, 1});
}

TEST_F(TransformTest, ChildrenByIndexAndByPath) {
    engine::Transform& second = scene.CreateObject("Second", &parent).transform();
    scene.CreateObject("Grandchild", &second);
    EXPECT_EQ(parent.childCount(), 2);
    EXPECT_EQ(parent.GetChild(0), &child);
    EXPECT_EQ(parent.GetChild(1), &second);
    // An index past the end gives null.
    EXPECT_EQ(parent.GetChild(2), nullptr);
    EXPECT_EQ(second.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.Find("Second/Grandchild")->gameObject().name, "Grandchild");
    EXPECT_EQ(parent.Find("Nope"), nullptr);
    EXPECT_EQ(&child.root(), &parent);
}

TEST_F(TransformTest, CannotBecomeItsOwnAncestor) {
    // The child is already below the parent, so this would close a loop. The call is refused and
    // both links stay as they were.
    parent.SetParent(&child);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

}  // namespace
