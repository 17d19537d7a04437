// Obstacle components cutting the test level's gap through the real frame loop.

#include "engine/navigation/NavMeshObstacle.h"

#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;

// Checks that an obstacle standing in the wall's gap closes it, and that switching off, moving or
// destroying the obstacle opens it again. LoadWithDoor builds the level with an agent and the
// door, and PathThroughGap asks for a path across: PathPartial means closed, PathComplete open.
// Door changes reach the navmesh while frames run, so a test changes the door, runs frames and
// only then asks.
class NavMeshObstacleTest : public nav_test::NavigationFixture {
protected:
    // Belongs to the scene: null until LoadWithDoor has run, and not to be used once its object is
    // destroyed.
    engine::NavMeshObstacle* door = nullptr;

    engine::NavMeshAgent& LoadWithDoor() {
        return LoadWithAgent(nav_test::kSouthOfWall, [this](engine::Scene& s) {
            auto& object = s.CreateObject("Door");
            object.transform().SetPosition(nav_test::kGapCenter);
            door = &object.AddComponent<engine::NavMeshObstacle>();
            // At 7 wide it overlaps both ends of the 6 wide gap, leaving no slit to path through.
            door->size = {7.0f, 2.0f, 0.6f};
        });
    }

    NavMeshPathStatus PathThroughGap() {
        NavMeshPath path;
        return engine::NavMesh::CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path);
    }
};

TEST_F(NavMeshObstacleTest, SwitchingTheObstacleClosesAndOpensTheWay) {
    LoadWithDoor();
    Frames(1);
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathPartial);
    door->enabled = false;
    Frames(1);
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathComplete);
    door->enabled = true;
    Frames(1);
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathPartial);
    door->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshObstacleTest, DestroyingTheObstacleRestoresTheMesh) {
    LoadWithDoor();
    Frames(1);
    ASSERT_EQ(PathThroughGap(), NavMeshPathStatus::PathPartial);
    scene().Destroy(door->gameObject());
    Frames(2);
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshObstacleTest, ObstacleFollowsItsTransformAndCarvingFlag) {
    LoadWithDoor();
    Frames(1);
    ASSERT_EQ(PathThroughGap(), NavMeshPathStatus::PathPartial);
    door->transform().SetPosition({27.0f, 1.0f, 5.0f});  // slid away from the gap
    Frames(1);
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathComplete);
    door->transform().SetPosition(nav_test::kGapCenter);
    Frames(1);
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathPartial);
    // The obstacle stays enabled and in place, but without carving it no longer cuts the mesh.
    door->carving = false;
    Frames(1);
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshObstacleTest, WalkingAgentTakesTheGapOnceTheObstacleOpens) {
    engine::NavMeshAgent& agent = LoadWithDoor();
    Frames(1);
    agent.SetDestination(nav_test::kNorthOfWall);
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathPartial);
    // With the way closed, the destination is pulled back to the reachable side of the wall at z =
    // 15.
    EXPECT_LT(agent.destination().z, 15.0f);
    Frames(60);
    door->enabled = false;
    Frames(1);
    // No second SetDestination is made: the agent has to remember the target first asked for and
    // plan again when the mesh changes.
    EXPECT_EQ(agent.pathStatus(), NavMeshPathStatus::PathComplete);
    WalkUntilArrived(agent, 30.0f);
    EXPECT_NEAR(agent.transform().position().z, nav_test::kNorthOfWall.z, 0.1f);
}

}  // namespace
