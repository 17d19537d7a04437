#pragma once
// A small walled level for navigation tests, 30 x 30 m on the ground (y = 0):
// - a wall along z = 15 from x = 0 to 24, leaving a 6 m gap up to x = 30;
// - a closed room, x 3..9, z 22..28 (walls all round, its floor cut off from the rest);
// - a crate 2 x 1 x 2 at (20, 0.5, 5), too tall to climb, its top a walkable island;
// - a second such crate at (16, 0.5, 8), across the line between two tiles (16 m wide by default).

#include <string>

#include <gtest/gtest.h>

#include "engine/navigation/NavMeshBuildInput.h"

namespace nav_test {

inline constexpr float kWallHeight = 2.0f;

inline void AddWall(engine::NavMeshBuildInput& input, engine::Vec3 center, engine::Vec3 size) {
    input.AddBox(engine::Mat4(1.0f), center, size);
}

inline engine::NavMeshBuildInput TestLevel(float gapWallEndX = 24.0f) {
    engine::NavMeshBuildInput input;
    AddWall(input, {15.0f, -0.5f, 15.0f}, {30.0f, 1.0f, 30.0f});  // the ground slab
    AddWall(input, {gapWallEndX * 0.5f, 1.0f, 15.0f}, {gapWallEndX, kWallHeight, 0.4f});
    AddWall(input, {6.0f, 1.0f, 22.0f}, {6.4f, kWallHeight, 0.4f});
    AddWall(input, {6.0f, 1.0f, 28.0f}, {6.4f, kWallHeight, 0.4f});
    AddWall(input, {3.0f, 1.0f, 25.0f}, {0.4f, kWallHeight, 6.4f});
    AddWall(input, {9.0f, 1.0f, 25.0f}, {0.4f, kWallHeight, 6.4f});
    AddWall(input, {20.0f, 0.5f, 5.0f}, {2.0f, 1.0f, 2.0f});  // the crate
    AddWall(input, {16.0f, 0.5f, 8.0f}, {2.0f, 1.0f, 2.0f});  // the crate across tiles
    return input;
}

inline constexpr engine::Vec3 kSouthOfWall{5.0f, 0.0f, 10.0f};
inline constexpr engine::Vec3 kNorthOfWall{5.0f, 0.0f, 20.0f};
inline constexpr engine::Vec3 kInsideRoom{6.0f, 0.0f, 25.0f};
inline constexpr engine::Vec3 kCrateTop{20.0f, 1.0f, 5.0f};
inline constexpr engine::Vec3 kTileCrossingCrateTop{16.0f, 1.0f, 8.0f};
inline constexpr engine::Vec3 kGapCenter{27.0f, 1.0f, 15.0f};

inline bool InsideRoom(engine::Vec3 p) {
    return p.x > 3.0f && p.x < 9.0f && p.z > 22.0f && p.z < 28.0f;
}

}  // namespace nav_test
