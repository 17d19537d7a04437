// The navmesh cache on disk: reused on the second load of the same scene, rebuilt when the geometry
// changes, and rebuilt (never trusted) when its file is damaged.

#include "engine/navigation/NavMeshCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/navigation/Fnv1aHash.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/DebugLog.h"
#include "tests/engine/navigation/NavigationFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::NavMeshPath;
using engine::NavMeshPathStatus;

class NavMeshCacheTest : public nav_test::NavigationFixture {
protected:
    // Loads the level afresh (a new scene, as a scene load does) and reports whether the cache served it.
    bool LoadLevel(const engine::NavMeshBuildInput& level) {
        LoadWithAgent({2, 0, 2}, {}, level);
        EXPECT_NE(world().navMesh(), nullptr);
        return world().loadedFromCache();
    }

    std::filesystem::path CacheFile(const engine::NavMeshBuildInput& level) {
        engine::NavMeshBuildInput seeded = level;
        seeded.seeds = {{2, 0, 2}};
        return engine::NavMeshCache(*engine::NavMeshCache::DefaultFolder()).FileFor(seeded.Hash());
    }

    NavMeshPathStatus PathThroughGap() {
        NavMeshPath path;
        return engine::NavMesh::CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, path);
    }
};

TEST_F(NavMeshCacheTest, SecondLoadOfSameSceneUsesTheCache) {
    EXPECT_FALSE(LoadLevel(nav_test::TestLevel()));
    ASSERT_TRUE(std::filesystem::exists(CacheFile(nav_test::TestLevel())));
    NavMeshPath built;
    engine::NavMesh::CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, built);

    EXPECT_TRUE(LoadLevel(nav_test::TestLevel()));
    NavMeshPath cached;
    engine::NavMesh::CalculatePath(nav_test::kSouthOfWall, nav_test::kNorthOfWall, cached);
    EXPECT_EQ(cached.status, NavMeshPathStatus::PathComplete);
    EXPECT_EQ(cached.corners, built.corners);
}

TEST_F(NavMeshCacheTest, ChangedGeometryBuildsAgain) {
    EXPECT_FALSE(LoadLevel(nav_test::TestLevel()));
    // The wall now runs to the far side: no gap.
    const engine::NavMeshBuildInput closed = nav_test::TestLevel(30.0f);
    EXPECT_FALSE(LoadLevel(closed));
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(LoadLevel(closed));
    EXPECT_TRUE(LoadLevel(closed));
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavMeshCacheTest, ChangedSettingsBuildAgain) {
    EXPECT_FALSE(LoadLevel(nav_test::TestLevel()));
    engine::NavMeshBuildInput wider = nav_test::TestLevel();
    wider.settings.agentRadius = 0.8f;
    EXPECT_FALSE(LoadLevel(wider));
}

struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& file);
};

// A well-formed file of another format version: the version after the 8-byte magic is changed and the
// trailing checksum (FNV-1a of everything before it) made to match, so only the version tells.
void WriteOtherFormatVersion(const std::filesystem::path& file) {
    std::string bytes = testing_support::ReadBytes(file);
    const std::uint32_t otherVersion = 2;
    std::memcpy(bytes.data() + 8, &otherVersion, sizeof otherVersion);
    engine::Fnv1aHash checksum;
    checksum.AddBytes(bytes.data(), bytes.size() - sizeof(std::uint64_t));
    const std::uint64_t value = checksum.value();
    std::memcpy(bytes.data() + bytes.size() - sizeof value, &value, sizeof value);
    testing_support::WriteBytes(file, bytes);
}

class DamagedCacheTest : public NavMeshCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedCacheTest, IsBuiltAgainWithOneLogLine) {
    EXPECT_FALSE(LoadLevel(nav_test::TestLevel()));
    const auto file = CacheFile(nav_test::TestLevel());
    GetParam().apply(file);
    engine::ClearDebugLogLines();

    EXPECT_FALSE(LoadLevel(nav_test::TestLevel()));
    EXPECT_EQ(PathThroughGap(), NavMeshPathStatus::PathComplete);
    ASSERT_EQ(engine::DebugLogLines().size(), 1u);
    EXPECT_NE(engine::DebugLogLines()[0].find(file.filename().string()), std::string::npos);
    // The rebuild replaced the damaged file.
    EXPECT_TRUE(LoadLevel(nav_test::TestLevel()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedCacheTest,
    ::testing::Values(
        Damage{"Empty", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc); }},
        Damage{"Truncated",
               [](const std::filesystem::path& f) {
                   std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
               }},
        Damage{"OneByteChanged",
               [](const std::filesystem::path& f) {
                   std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                   io.seekp(static_cast<std::streamoff>(std::filesystem::file_size(f) / 3));
                   io.put('\x5a');
               }},
        Damage{"NotACacheFile",
               [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc) << "hello"; }},
        Damage{"OtherFormatVersion", WriteOtherFormatVersion}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshCacheFileTest, UnwritableFolderReportsFailure) {
    const testing_support::TempFolder folder;
    const auto blocker = folder / "cache-blocker";
    std::ofstream(blocker) << "a file where the folder should be";
    engine::NavMeshData data;
    data.geometryHash = 42;
    EXPECT_FALSE(engine::NavMeshCache(blocker / "navcache").Save(data));
    EXPECT_FALSE(engine::NavMeshCache(blocker / "navcache").Load(42));
}

// Two games saving the same navmesh at once (two copies started together) each write a whole file, and
// what is left reads back.
TEST(NavMeshCacheFileTest, WritersAtOnceEachSaveAndTheFileReadsBack) {
    const testing_support::TempFolder folder;
    const engine::NavMeshCache cache(folder / "navcache");
    engine::NavMeshData data;
    data.geometryHash = 7;
    data.tiles.assign(64, std::vector<unsigned char>(4096, 0x5a));
    std::vector<int> failures(2, 0);
    std::vector<std::thread> writers;
    for (int& failed : failures)
        writers.emplace_back([&cache, &data, &failed] {
            for (int i = 0; i < 40; ++i) failed += cache.Save(data) ? 0 : 1;
        });
    for (std::thread& writer : writers) writer.join();
    EXPECT_EQ(failures, std::vector<int>({0, 0}));
    const std::optional<engine::NavMeshData> read = cache.Load(7);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tiles, data.tiles);
}

}  // namespace
