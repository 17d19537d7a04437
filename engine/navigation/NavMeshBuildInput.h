#pragma once
// The static geometry a navmesh is built from, in world space, with the settings and the points agents
// start from. Triangles wind so that (v1 - v0) x (v2 - v0) points out of the solid (up on a floor).

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

struct NavMeshBuildInput {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    NavMeshBuildSettings settings;
    // Where agents start: walkable areas joined to none of these points are left out (with no points,
    // the areas smaller than settings.minIslandArea are).
    std::vector<Vec3> seeds;

    void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
    // A box of `size` around `center`, both in the local space that `localToWorld` maps to the world.
    void AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size);
    // A triangle mesh in local space; indices out of range or an incomplete last triangle are skipped.
    void AddMesh(const Mat4& localToWorld, std::span<const Vec3> meshVertices, std::span<const int> indices);

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Stable across runs: keys the on-disk cache. Any change of geometry, settings or seeds changes it.
    std::uint64_t Hash() const;
};

}  // namespace engine
