// Agents walking the test level through the real frame loop: arrival, speed, placement, stopping and
// destinations off the walkable area.

#include "engine/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include "tests/engine/navigation/NavigationFixture.h"

namespace {

using engine::NavMeshAgent;
using engine::Vec3;

// Drives agents over the test level frame by frame and checks their position, velocity and path
// state. A test loads the level with one agent, sets a destination, which gives a path at once,
// and then runs frames until hasPath turns false, the sign of arrival; a time limit keeps a stuck
// agent from looping forever. Across measures distance in x and z only, because a target's height
// may differ from the floor's, and height is checked separately with its own tolerance.
float Across(Vec3 a, Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

class NavMeshAgentTest : public nav_test::NavigationFixture {};

TEST_F(NavMeshAgentTest, PlacedAgentStandsOnMeshWithoutPath) {
    // The start is 0.6 above the floor, so a height near 0 shows that the agent was set down on
    // the mesh without the test running a frame.
    NavMeshAgent& agent = LoadWithAgent({2, 0.6f, 2});
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.25f);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
}

TEST_F(NavMeshAgentTest, WalksAroundWallToDestinationAndStops) {
    NavMeshAgent& agent = LoadWithAgent(nav_test::kSouthOfWall);
    ASSERT_TRUE(agent.SetDestination(nav_test::kNorthOfWall));
    EXPECT_TRUE(agent.hasPath());
    const float planned = agent.remainingDistance();
    // In x alone, going from 5 to the wall's end at 24 and back takes 38, so a shorter plan would
    // have to pass through the wall.
    EXPECT_GT(planned, 2.0f * (24.0f - 5.0f));

    float fastest = 0.0f;
    bool crossedWall = false;
    Vec3 previous = agent.transform().position();
    for (int frame = 0; frame < 60 * 30 && agent.hasPath(); ++frame) {
        Frames(1);
        const Vec3 now = agent.transform().position();
        fastest = std::max(fastest, glm::length(agent.velocity()));
        // The product is negative when the two positions lie on opposite sides of z = 15, as with
        // 14.98 and 15.03, and zero when one is exactly on it. The second test leaves out frames
        // with no movement in z.
        if ((previous.z - 15.0f) * (now.z - 15.0f) <= 0.0f && previous.z != now.z) {
            crossedWall = true;
            EXPECT_GT(now.x, 24.0f) << "walked through the wall";
        }
        previous = now;
    }
    EXPECT_TRUE(crossedWall);
    EXPECT_LT(agent.remainingDistance(), 1.0f);
    EXPECT_LT(Across(agent.transform().position(), nav_test::kNorthOfWall), 0.1f);
    EXPECT_LE(fastest, agent.speed + 1e-3f);
    // The lower bound shows that full speed was really reached, without which the upper bound
    // would prove little.
    EXPECT_GT(fastest, agent.speed * 0.99f);
    // The velocity may still be that of the arriving frame when the loop ends, so one more frame
    // runs before it must be zero.
    Frames(1);
    EXPECT_LT(glm::length(agent.velocity()), 1e-4f);
    // It faces the way it went last: north-west along the last leg toward the target.
    EXPECT_GT(agent.transform().forward().z, 0.0f);
}

TEST_F(NavMeshAgentTest, RemainingDistanceFallsBySpeedOnceAtFullSpeed) {
    NavMeshAgent& agent = LoadWithAgent({2, 0, 2});
    agent.speed = 2.0f;
    ASSERT_TRUE(agent.SetDestination({28, 0, 2}));
    Frames(60);  // 1 s: at 8 m/s^2 full speed is reached after a quarter second
    const float before = agent.remainingDistance();
    // One second at 2 m/s takes 2 m off the distance. About 3.75 of the 26 m are walked by then,
    // so slowing down for the end plays no part.
    Frames(60);
    EXPECT_NEAR(before - agent.remainingDistance(), 2.0f, 1e-3f);
    EXPECT_NEAR(glm::length(agent.velocity()), 2.0f, 1e-3f);
}

TEST_F(NavMeshAgentTest, WarpPlacesAtOnceAndDropsThePath) {
    NavMeshAgent& agent = LoadWithAgent(nav_test::kSouthOfWall);
    agent.SetDestination(nav_test::kNorthOfWall);
    Frames(10);
    ASSERT_TRUE(agent.Warp({12, 0, 5}));
    EXPECT_LT(Across(agent.transform().position(), {12, 0, 5}), 1e-3f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    // More frames show that nothing left of the old path pulls the agent away from its new place.
    Frames(5);
    EXPECT_LT(Across(agent.transform().position(), {12, 0, 5}), 1e-3f);

    const Vec3 before = agent.transform().position();
    // A target far outside the floor is refused, and a refused warp must leave the position
    // untouched.
    EXPECT_FALSE(agent.Warp({80, 0, 80}));
    EXPECT_EQ(agent.transform().position(), before);
}

TEST_F(NavMeshAgentTest, SpeedZeroStopsAtOnceAndSpeedResumes) {
    NavMeshAgent& agent = LoadWithAgent({2, 0, 2});
    agent.SetDestination({28, 0, 2});
    Frames(30);
    // The agent has to be moving here, or the stop below would prove nothing.
    ASSERT_GT(glm::length(agent.velocity()), 1.0f);
    agent.speed = 0.0f;
    const Vec3 stoppedAt = agent.transform().position();
    Frames(1);
    // Exactly zero after one frame: speed 0 skips any gradual braking. The path is kept, so
    // raising the speed resumes the walk without a new SetDestination.
    EXPECT_EQ(agent.velocity(), Vec3(0.0f));
    Frames(30);
    EXPECT_EQ(agent.transform().position(), stoppedAt);
    EXPECT_TRUE(agent.hasPath());
    agent.speed = 3.5f;
    Frames(30);
    EXPECT_GT(agent.transform().position().x, stoppedAt.x + 0.5f);
}

TEST_F(NavMeshAgentTest, StoppingDistanceEndsTheWalkShort) {
    NavMeshAgent& agent = LoadWithAgent({2, 0, 2});
    agent.stoppingDistance = 3.0f;
    agent.SetDestination({20, 0, 2});
    WalkUntilArrived(agent, 20.0f);
    EXPECT_FALSE(agent.hasPath());
    // The walk ends 3 short of the target: 20 - 3 = 17.
    EXPECT_NEAR(agent.transform().position().x, 17.0f, 0.05f);
}

struct OffMeshCase {
    const char* name;
    Vec3 target;
    float maxAcross;  // from the target to where the agent ends up
};

// WithParamInterface adds only the parameter, since the agent fixture already brings the test base
// class that TestWithParam would bring a second time.
class AgentOffMeshDestinationTest : public NavMeshAgentTest,
                                    public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(AgentOffMeshDestinationTest, ResolvesToReachableFloor) {
    const OffMeshCase& c = GetParam();
    NavMeshAgent& agent = LoadWithAgent({2, 0, 2});
    ASSERT_TRUE(agent.SetDestination(c.target));
    EXPECT_NEAR(agent.destination().y, 0.0f, 0.25f);
    // The agent reports the reachable point it settled on, not the point asked for.
    EXPECT_EQ(agent.destination(), agent.pathEndPosition());
    WalkUntilArrived(agent, 30.0f);
    const Vec3 end = agent.transform().position();
    EXPECT_NEAR(end.y, 0.0f, 0.25f);
    EXPECT_LE(Across(end, c.target), c.maxAcross);
    EXPECT_FALSE(nav_test::InsideRoom(end));
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

// The bounds follow the distance to reachable floor: a point 6 up drops straight down, while x =
// 40 is 10 beyond the floor's edge at 30, with 1 more allowed for clearance.
INSTANTIATE_TEST_SUITE_P(Cases, AgentOffMeshDestinationTest,
                         ::testing::Values(OffMeshCase{"CrateTop", nav_test::kCrateTop, 2.0f},
                                           OffMeshCase{"InsideClosedRoom", nav_test::kInsideRoom, 4.0f},
                                           OffMeshCase{"HighAboveFloor", {12, 6, 8}, 0.1f},
                                           OffMeshCase{"BeyondTheLevel", {40, 0, 8}, 11.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, DisabledAgentHoldsStillAndSnapsBackOnWhenEnabled) {
    NavMeshAgent& agent = LoadWithAgent({2, 0, 2});
    agent.SetDestination({28, 0, 2});
    Frames(20);
    agent.enabled = false;
    // Disabling drops the path at once, before a frame runs, so a new destination is needed after
    // enabling again.
    EXPECT_FALSE(agent.hasPath());
    const Vec3 heldAt = agent.transform().position();
    Frames(20);
    EXPECT_EQ(agent.transform().position(), heldAt);

    agent.transform().SetPosition({10, 1.0f, 10});  // moved by a scripted sequence while disabled
    agent.enabled = true;
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.25f);
    EXPECT_TRUE(agent.SetDestination({10, 0, 5}));
    WalkUntilArrived(agent, 10.0f);
    EXPECT_LT(Across(agent.transform().position(), {10, 0, 5}), 0.1f);
}

}  // namespace
