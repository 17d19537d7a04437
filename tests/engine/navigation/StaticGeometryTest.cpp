// The navmesh of a scene built from its colliders: which colliders count as static walkable geometry.

#include <gtest/gtest.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace {

using engine::NavMeshPathStatus;
using engine::Vec3;

// Builds a floor and a wall purely from colliders, puts one blocker in the wall's gap and lets a
// path query show whether the navmesh counted it. The setup function passed to Load creates every
// object and adjusts the blocker, and the navmesh can be queried as soon as Load returns. A
// navigation-static box or mesh closes the gap; one that is a trigger, unmarked, disabled or on an
// inactive object leaves it open.
enum class Blocker { StaticBox, TriggerBox, NotNavigationStatic, DisabledBox, InactiveObject, StaticMesh };

struct BlockerCase {
    const char* name;
    Blocker blocker;
    NavMeshPathStatus throughGap;
};

class StaticGeometryTest : public testing_support::EngineFixture,
                           public ::testing::WithParamInterface<BlockerCase> {
protected:
    // Returns the collider by reference so that the caller can still change its flags or transform
    // during setup.
    static engine::BoxCollider& StaticBox(engine::Scene& s, const char* name, Vec3 position, Vec3 size) {
        auto& object = s.CreateObject(name);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.navigationStatic = true;
        return box;
    }
};

TEST_P(StaticGeometryTest, BlockerInGap) {
    const BlockerCase& c = GetParam();
    Load([&](engine::Scene& s) {
        // Centred at -0.5 and 1 thick, so the walkable top lies at y = 0.
        StaticBox(s, "Ground", {15, -0.5f, 15}, {30, 1, 30});
        // A wall along z = 15 with a gap from x = 24 to 30, scaled from a unit box.
        auto& wall = StaticBox(s, "Wall", {12, 1, 15}, {1, 1, 1});
        // Gives a wall over x 0 to 24, y 0 to 2 and z 14.8 to 15.2. If the build ignored scale,
        // the wall would be 1 wide and easy to walk around.
        wall.transform().SetLocalScale({24, 2, 0.4f});
        const Vec3 gap{27, 1, 15};
        if (c.blocker == Blocker::StaticMesh) {
            auto& object = s.CreateObject("Blocker");
            object.transform().SetPosition(gap);
            auto& mesh = object.AddComponent<engine::MeshCollider>();
            mesh.navigationStatic = true;
            // An upright quad across the gap, both faces, 1 m thick so it rasterises as solid.
            mesh.vertices = {{-3.5f, -1, -0.5f}, {3.5f, -1, -0.5f}, {3.5f, 1, -0.5f}, {-3.5f, 1, -0.5f},
                             {-3.5f, -1, 0.5f},  {3.5f, -1, 0.5f},  {3.5f, 1, 0.5f},  {-3.5f, 1, 0.5f}};
            // Two triangles each for the two upright faces and the top, wound to face outward; the
            // ends and the underside have none.
            mesh.indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 3, 6, 2, 3, 7, 6};
            // Leaves before the box and the settings object are created, so the mesh case runs
            // without a NavMeshSettings.
            return;
        }
        auto& blocker = StaticBox(s, "Blocker", gap, {7, 2, 0.6f});
        // Each case changes one property of an otherwise blocking box, so the result depends on
        // that property alone.
        switch (c.blocker) {
            case Blocker::TriggerBox:
                blocker.isTrigger = true;
                break;
            case Blocker::NotNavigationStatic:
                blocker.navigationStatic = false;
                break;
            case Blocker::DisabledBox:
                blocker.enabled = false;
                break;
            case Blocker::InactiveObject:
                blocker.gameObject().SetActive(false);
                break;
            default:
                break;
        }
        s.CreateObject("Settings").AddComponent<engine::NavMeshSettings>();
    });
    engine::NavMeshPath path;
    EXPECT_EQ(engine::NavMesh::CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path),
              c.throughGap);
}

// A closed gap gives PathPartial, not a failed query, because the agent's side of the wall can
// still be walked.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaticGeometryTest,
    ::testing::Values(
        BlockerCase{"StaticBox", Blocker::StaticBox, NavMeshPathStatus::PathPartial},
        BlockerCase{"StaticMesh", Blocker::StaticMesh, NavMeshPathStatus::PathPartial},
        BlockerCase{"TriggerBox", Blocker::TriggerBox, NavMeshPathStatus::PathComplete},
        BlockerCase{"NotNavigationStatic", Blocker::NotNavigationStatic, NavMeshPathStatus::PathComplete},
        BlockerCase{"DisabledBox", Blocker::DisabledBox, NavMeshPathStatus::PathComplete},
        BlockerCase{"InactiveObject", Blocker::InactiveObject, NavMeshPathStatus::PathComplete}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
