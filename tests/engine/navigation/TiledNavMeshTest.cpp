// Path status and corners, target resolution, unreachable islands and obstacles, on a navmesh built by
// Recast and queried by Detour.

#include "engine/navigation/TiledNavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/navigation/NavMeshBuilder.h"
#include "tests/engine/navigation/TestLevel.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::TiledNavMesh;
using engine::Vec3;

// Checks path queries on a navmesh made from the walled test level: geometry goes through
// BuildNavMesh, the result through TiledNavMesh::Create, and CalculatePath then fills a
// NavMeshPath with a status and corners. The fixture holds one mesh seeded at (2, 0, 2), which its
// tests query and export but don't alter. Tests that place obstacles or need other seeds or
// settings build a mesh of their own, so the order in which tests run doesn't matter. The last
// tests look at the builder alone: equal input gives equal output, and unusable input gives none.
// Distances are compared on the ground plane, leaving height out.
float Across(Vec3 a, Vec3 b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

class TiledNavMeshTest : public ::testing::Test {
protected:
    // Built as for a scene with one agent, standing at (2, 0, 2).
    static void SetUpTestSuite() {
        engine::NavMeshBuildInput input = nav_test::TestLevel();
        // The seed decides which floor survives: areas that can't be walked to from it are
        // dropped. The closed room and both crate tops are therefore absent from the shared mesh,
        // which the invalid and partial cases below depend on.
        input.seeds = {{2, 0, 2}};
        auto data = engine::BuildNavMesh(input);
        ASSERT_TRUE(data);
        // release() hands ownership to the raw static pointer, so the mesh lives until
        // TearDownTestSuite deletes it.
        mesh_ = TiledNavMesh::Create(*data).release();
        ASSERT_NE(mesh_, nullptr);
    }
    static void TearDownTestSuite() {
        delete mesh_;
        // PathStatusTest inherits these hooks and this same pointer, and is a suite of its own.
        // Setup therefore runs again for it, and the mesh of the suite before must be gone by then
        // or it would leak.
        mesh_ = nullptr;
    }
    static TiledNavMesh* mesh_;
};
TiledNavMesh* TiledNavMeshTest::mesh_ = nullptr;

struct PathCase {
    const char* name;
    Vec3 from;
    Vec3 to;
    NavMeshPathStatus status;
    // Not read when the expected status is PathInvalid, since such a path has no end; those cases
    // pass 0.
    float maxEndDistance;  // from the end of the path to the target, across
};

class PathStatusTest : public TiledNavMeshTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathStatusTest, StatusAndEnd) {
    const PathCase& c = GetParam();
    NavMeshPath path;
    // The status comes back twice, as the return value and inside the path, and the two must
    // agree.
    EXPECT_EQ(mesh_->CalculatePath(c.from, c.to, path), c.status);
    EXPECT_EQ(path.status, c.status);
    if (c.status == NavMeshPathStatus::PathInvalid) {
        EXPECT_TRUE(path.corners.empty());
        // An invalid path has no corners, so front() and back() below must not be reached.
        return;
    }
    // Even a straight walk has its start and its end as corners. The assertion also guards the
    // reads that follow.
    ASSERT_GE(path.corners.size(), 2u);
    // The start may be shifted slightly to lie on the mesh, hence a tolerance and not equality.
    EXPECT_LT(Across(path.corners.front(), c.from), 0.6f);
    EXPECT_LE(Across(path.corners.back(), c.to), c.maxEndDistance);
}

// The limits for partial paths come from the level's sizes. The room's centre is 3 m from the
// middle of its wall; half the wall's thickness (0.2) and the agent's radius (0.5) make 3.7, under
// the 4.0 allowed. For a crate top it is 1 m to the edge plus 0.5, so 1.5 against 2.0. A dropped
// island gives PathPartial as a target but PathInvalid as a start, because a path can end near its
// goal but must begin on the mesh.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathStatusTest,
    ::testing::Values(
        PathCase{"OpenFloor", {2, 0, 2}, {12, 0, 2}, NavMeshPathStatus::PathComplete, 0.1f},
        PathCase{"AroundWall", nav_test::kSouthOfWall, nav_test::kNorthOfWall,
                 NavMeshPathStatus::PathComplete, 0.1f},
        // The nearest reachable point is outside the room's wall: wall, its thickness and
        // the agent's radius away.
        PathCase{"IntoClosedRoom", nav_test::kSouthOfWall, nav_test::kInsideRoom,
                 NavMeshPathStatus::PathPartial, 4.0f},
        PathCase{"OntoCrateTop", {2, 0, 2}, nav_test::kCrateTop, NavMeshPathStatus::PathPartial, 2.0f},
        PathCase{"StartOffMesh", {5, 0, -20}, nav_test::kNorthOfWall, NavMeshPathStatus::PathInvalid, 0},
        PathCase{"StartOnCrateTop", nav_test::kCrateTop, {2, 0, 2}, NavMeshPathStatus::PathInvalid, 0},
        PathCase{"OntoTileCrossingCrateTop",
                 {2, 0, 2},
                 nav_test::kTileCrossingCrateTop,
                 NavMeshPathStatus::PathPartial,
                 2.0f},
        PathCase{"StartOnTileCrossingCrateTop",
                 nav_test::kTileCrossingCrateTop,
                 {2, 0, 2},
                 NavMeshPathStatus::PathInvalid,
                 0},
        PathCase{"StartInsideRoom", nav_test::kInsideRoom, {2, 0, 2}, NavMeshPathStatus::PathInvalid, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TiledNavMeshTest, PathAroundWallPassesThroughTheGap) {
    NavMeshPath path;
    ASSERT_EQ(mesh_->CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path),
              NavMeshPathStatus::PathComplete);
    // Every step from one corner to the next stays on one side of the wall, except where it is open.
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const Vec3 a = path.corners[i - 1], b = path.corners[i];
        // The product is negative when the two corners lie on opposite sides of the wall's line, z
        // = 15. A corner exactly on the line gives 0 and is passed over.
        if ((a.z - 15.0f) * (b.z - 15.0f) < 0.0f) {
            // t is the fraction of the step at which it meets z = 15. From (25, 14) to (28, 17) it
            // is 1/3, so the crossing is at x = 26, beyond the limit of 24.4. That limit is the
            // wall's end plus most of the agent's 0.5 m radius.
            const float t = (15.0f - a.z) / (b.z - a.z);
            EXPECT_GT(a.x + (b.x - a.x) * t, 24.0f + 0.4f) << "corner " << i << " crosses the wall";
        }
    }
    // Both ends are at x = 5 and the wall ends at x = 24, so the way out and back is at least 2 *
    // 19 = 38 m, though the ends are just 10 m apart.
    EXPECT_GT(path.Length(), 2.0f * (24.0f - 5.0f));
}

TEST_F(TiledNavMeshTest, TargetInClosedRoomEndsAtNearestReachablePoint) {
    NavMeshPath path;
    mesh_->CalculatePath(nav_test::kSouthOfWall, nav_test::kInsideRoom, path);
    // Guards back() on the next line.
    ASSERT_FALSE(path.corners.empty());
    const Vec3 end = path.corners.back();
    EXPECT_FALSE(nav_test::InsideRoom(end));
    // No point of the mesh is nearer the target than the end of the path, give or take a cell.
    engine::NavMeshHit hit;
    // The room's floor is not in this mesh, so a search from its centre finds the closest floor
    // outside the walls. That gives a second answer, independent of the path search, to compare
    // the path's end with.
    ASSERT_TRUE(mesh_->SamplePosition(nav_test::kInsideRoom, 10.0f, hit));
    EXPECT_NEAR(Across(end, nav_test::kInsideRoom), Across(hit.position, nav_test::kInsideRoom), 0.3f);
}

TEST_F(TiledNavMeshTest, SamplePositionFindsFloorWithinReachOnly) {
    engine::NavMeshHit hit;
    // The floor is 0.5 m below this point, inside the 1 m reach; from 5 m up, in the second query,
    // it is out of reach.
    EXPECT_TRUE(mesh_->SamplePosition({12, 0.5f, 12}, 1.0f, hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_FALSE(mesh_->SamplePosition({12, 5.0f, 12}, 1.0f, hit));
    // The same hit went through the successful query first, so a failed query has to reset it and
    // not leave the old result standing.
    EXPECT_FALSE(hit.hit);
}

TEST_F(TiledNavMeshTest, ObstacleInGapMakesPathPartialUntilRemoved) {
    // A private mesh, because obstacles change it and the shared one must stay as built.
    auto data = engine::BuildNavMesh(nav_test::TestLevel());
    ASSERT_TRUE(data);
    auto mesh = TiledNavMesh::Create(*data);
    ASSERT_TRUE(mesh);
    NavMeshPath path;

    // The second argument holds half extents: 3.5 about x = 27 covers 23.5 to 30.5, more than the
    // whole gap from 24 to 30, so no strip is left to squeeze through.
    const auto door = mesh->AddBoxObstacle(nav_test::kGapCenter, {3.5f, 1.0f, 0.3f}, 0.0f);
    ASSERT_NE(door, 0u);
    // Adding or removing an obstacle takes effect on paths once ApplyObstacleChanges has run, and
    // it returns true when there was something to apply.
    EXPECT_TRUE(mesh->ApplyObstacleChanges());
    EXPECT_EQ(mesh->CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path),
              NavMeshPathStatus::PathPartial);
    // The partial path stops on the near side of the blocked gap.
    EXPECT_LT(path.corners.back().z, 15.0f);

    mesh->RemoveObstacle(door);
    EXPECT_TRUE(mesh->ApplyObstacleChanges());
    EXPECT_EQ(mesh->CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path),
              NavMeshPathStatus::PathComplete);
    // Nothing was added or removed since the last call, so there is nothing left to apply.
    EXPECT_FALSE(mesh->ApplyObstacleChanges());
}

TEST_F(TiledNavMeshTest, TurnedObstacleCutsAlongItsOwnAxis) {
    auto data = engine::BuildNavMesh(nav_test::TestLevel());
    auto mesh = TiledNavMesh::Create(*data);
    NavMeshPath path;
    // Long along its own z; turned a quarter round it lies across the gap, unturned it lies along it.
    const Vec3 halfExtents{0.3f, 1.0f, 3.5f};
    // Unturned, the box covers x from 26.7 to 27.3. Each side keeps 2.7 m of the gap, about 1.7 m
    // once the agent's radius is taken off both edges, so the way stays open.
    const auto along = mesh->AddBoxObstacle(nav_test::kGapCenter, halfExtents, 0.0f);
    mesh->ApplyObstacleChanges();
    EXPECT_EQ(mesh->CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path),
              NavMeshPathStatus::PathComplete);
    mesh->RemoveObstacle(along);
    // After a quarter turn the 3.5 m half length lies along x and covers the gap from 23.5 to
    // 30.5. The removal and this addition are applied together by the one call below.
    mesh->AddBoxObstacle(nav_test::kGapCenter, halfExtents, glm::radians(90.0f));
    mesh->ApplyObstacleChanges();
    EXPECT_EQ(mesh->CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path),
              NavMeshPathStatus::PathPartial);
}

TEST_F(TiledNavMeshTest, SeedOnAnIslandKeepsIt) {
    engine::NavMeshBuildInput input = nav_test::TestLevel();
    // The second seed stands on the room's floor, which keeps that area although no path joins it
    // to the first.
    input.seeds = {{2, 0, 2}, nav_test::kInsideRoom};
    auto data = engine::BuildNavMesh(input);
    auto mesh = TiledNavMesh::Create(*data);
    NavMeshPath path;
    EXPECT_EQ(mesh->CalculatePath(nav_test::kInsideRoom, {7, 0, 26}, path), NavMeshPathStatus::PathComplete);
    // Giving seeds for some islands doesn't save the others: no seed stands on the crate.
    EXPECT_EQ(mesh->CalculatePath(nav_test::kCrateTop, {2, 0, 2}, path), NavMeshPathStatus::PathInvalid);
}

TEST_F(TiledNavMeshTest, WithoutSeedsOnlySmallIslandsAreLeftOut) {
    auto mesh = TiledNavMesh::Create(*engine::BuildNavMesh(nav_test::TestLevel()));
    NavMeshPath path;
    // With no seeds, area decides. A crate top is at most 2 x 2 m and falls under the default
    // minimum.
    EXPECT_EQ(mesh->CalculatePath(nav_test::kCrateTop, {2, 0, 2}, path), NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(mesh->CalculatePath(nav_test::kInsideRoom, {7, 0, 26}, path), NavMeshPathStatus::PathComplete);
    // Being kept doesn't make the room reachable: its floor is in the mesh but still cut off by
    // the walls.
    EXPECT_EQ(mesh->CalculatePath(nav_test::kSouthOfWall, nav_test::kInsideRoom, path),
              NavMeshPathStatus::PathPartial);

    engine::NavMeshBuildInput strict = nav_test::TestLevel();
    // Inside the walls the room is 5.6 m wide, and 4.6 m after the agent's radius is taken off
    // both sides, so about 21 square metres against the minimum of 100. The main floor is far
    // above it and survives.
    strict.settings.minIslandArea = 100.0f;  // the room's floor is smaller than that
    mesh = TiledNavMesh::Create(*engine::BuildNavMesh(strict));
    EXPECT_EQ(mesh->CalculatePath(nav_test::kInsideRoom, {7, 0, 26}, path), NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(mesh->CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path),
              NavMeshPathStatus::PathComplete);
}

TEST_F(TiledNavMeshTest, DebugLinesAndObjCoverTheWalkableFloor) {
    std::vector<Vec3> lines;
    mesh_->DebugLines(lines);
    ASSERT_FALSE(lines.empty());
    // Points come in pairs, one pair for each line segment.
    EXPECT_EQ(lines.size() % 2, 0u);
    // Starting from reversed extremes makes the first point replace both bounds.
    Vec3 lo(1e9f), hi(-1e9f);
    for (Vec3 p : lines) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        EXPECT_FALSE(nav_test::InsideRoom(p));
    }
    // The floor less the agent's radius at the outer edges.
    EXPECT_NEAR(lo.x, 0.5f, 0.3f);
    EXPECT_NEAR(hi.z, 29.5f, 0.3f);
    // The crate tops are at y = 1 and the wall tops at y = 2, so this also shows that neither is
    // drawn.
    EXPECT_LT(hi.y, 0.5f);

    const testing_support::TempFolder folder;
    const auto file = folder / "navmesh.obj";
    ASSERT_TRUE(mesh_->ExportObj(file));
    std::ifstream in(file);
    int vertices = 0, faces = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") ++vertices;
        if (kind != "f") continue;
        ++faces;
        for (int index; words >> index;) {
            // OBJ counts vertices from 1, so an index of 0 would be an error.
            EXPECT_GE(index, 1);
            // The count is of vertices read so far, so a face may refer just to those written
            // above it.
            EXPECT_LE(index, vertices);
        }
    }
    EXPECT_GT(faces, 0);
    // The parent folder doesn't exist, so the file can't be opened and the export has to report
    // failure.
    EXPECT_FALSE(
        mesh_->ExportObj(folder / "no such folder" / "x.obj"));
}

TEST(NavMeshBuilderTest, SameInputBuildsSameBytes) {
    // The disk cache relies on it: a hash of the input stands for the built data.
    const auto first = engine::BuildNavMesh(nav_test::TestLevel());
    const auto second = engine::BuildNavMesh(nav_test::TestLevel());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->geometryHash, second->geometryHash);
    EXPECT_EQ(first->layers, second->layers);
    EXPECT_EQ(first->tiles, second->tiles);
    // Extending the wall to x = 30 closes the gap. The changed geometry must give another hash, or
    // a cache keyed by it would serve the wrong mesh.
    EXPECT_NE(engine::BuildNavMesh(nav_test::TestLevel(30.0f))->geometryHash, first->geometryHash);
}

TEST(NavMeshBuilderTest, NothingWalkableOrBadSettingsBuildsNothing) {
    engine::NavMeshBuildInput empty;
    EXPECT_FALSE(engine::BuildNavMesh(empty));
    engine::NavMeshBuildInput badCell = nav_test::TestLevel();
    badCell.settings.cellSize = 0.0f;
    EXPECT_FALSE(engine::BuildNavMesh(badCell));
    engine::NavMeshBuildInput wallsOnly;
    // The top of this post is 0.2 m square, narrower than the agent, so no walkable floor remains
    // although there is geometry.
    nav_test::AddWall(wallsOnly, {0, 5, 0}, {0.2f, 10, 0.2f});
    EXPECT_FALSE(engine::BuildNavMesh(wallsOnly));
}

}  // namespace
