// The scene's navmesh settings component decides what the navmesh is built for.

#include "engine/navigation/NavMeshSettings.h"

#include <gtest/gtest.h>

#include "tests/engine/navigation/NavigationFixture.h"

namespace {

struct RadiusCase {
    float agentRadius;
};

class NavMeshSettingsTest : public nav_test::NavigationFixture,
                            public ::testing::WithParamInterface<RadiusCase> {};

// The walkable floor keeps the agent's radius clear of the wall's south face (z = 14.8), to within the
// cell (0.25 m) the geometry is sampled on.
TEST_P(NavMeshSettingsTest, AgentRadiusSetsTheClearanceFromWalls) {
    const float radius = GetParam().agentRadius;
    Load([&](engine::Scene& s) {
        s.System<engine::NavMeshWorld>().UseGeometry(nav_test::TestLevel());
        s.CreateObject("Settings").AddComponent<engine::NavMeshSettings>().agentRadius = radius;
    });
    std::vector<engine::Vec3> lines;
    world().DebugLines(lines);
    ASSERT_FALSE(lines.empty());
    float nearestToWall = -1e9f;
    for (engine::Vec3 p : lines) {
        if (p.x > 4.0f && p.x < 20.0f && p.z < 14.8f) nearestToWall = std::max(nearestToWall, p.z);
    }
    EXPECT_NEAR(14.8f - nearestToWall, radius, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Radii, NavMeshSettingsTest,
                         ::testing::Values(RadiusCase{0.3f}, RadiusCase{1.0f}, RadiusCase{2.0f}));

}  // namespace
