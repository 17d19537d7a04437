#include "engine/navigation/NavMeshBuildInput.h"

#include <array>

#include "engine/navigation/Fnv1aHash.h"

namespace engine {
namespace {

// Bumped whenever the built data changes meaning, so that old cache files no longer match.
constexpr std::uint32_t kFormatVersion = 1;

Vec3 TransformPoint(const Mat4& m, Vec3 p) {
    return Vec3(m * Vec4(p, 1.0f));
}

// A mirroring transform turns the winding inside out; the faces must keep pointing out of the solid.
bool Mirrors(const Mat4& m) {
    return glm::determinant(glm::mat3(m)) < 0.0f;
}

}  // namespace

void NavMeshBuildInput::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const int first = vertexCount();
    for (Vec3 p : {a, b, c}) vertices.insert(vertices.end(), {p.x, p.y, p.z});
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
}

void NavMeshBuildInput::AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size) {
    const Vec3 h = size * 0.5f;
    std::array<Vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 local = center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        corners[i] = TransformPoint(localToWorld, local);
    }
    const Vec3 middle = TransformPoint(localToWorld, center);
    // Each face as its four corners in order around it (bit 0 = +x, bit 1 = +y, bit 2 = +z).
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& face : kFaces) {
        const Vec3 a = corners[face[0]], b = corners[face[1]], c = corners[face[2]], d = corners[face[3]];
        // Wound so that the normal points away from the box's middle, whatever the transform does.
        const Vec3 outward = (a + c) * 0.5f - middle;
        if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f) {
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        } else {
            AddTriangle(a, c, b);
            AddTriangle(a, d, c);
        }
    }
}

void NavMeshBuildInput::AddMesh(const Mat4& localToWorld, std::span<const Vec3> meshVertices,
                                std::span<const int> indices) {
    const bool mirrored = Mirrors(localToWorld);
    const int count = static_cast<int>(meshVertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        const Vec3 a = TransformPoint(localToWorld, meshVertices[ia]);
        const Vec3 b = TransformPoint(localToWorld, meshVertices[ib]);
        const Vec3 c = TransformPoint(localToWorld, meshVertices[ic]);
        if (mirrored) {
            AddTriangle(a, c, b);
        } else {
            AddTriangle(a, b, c);
        }
    }
}

std::uint64_t NavMeshBuildInput::Hash() const {
    Fnv1aHash hash;
    hash.Add(kFormatVersion);
    hash.Add(std::span<const float>(vertices));
    hash.Add(std::span<const int>(triangles));
    hash.Add(settings.agentRadius);
    hash.Add(settings.agentHeight);
    hash.Add(settings.agentMaxClimb);
    hash.Add(settings.agentMaxSlope);
    hash.Add(settings.cellSize);
    hash.Add(settings.cellHeight);
    hash.Add(settings.tileSize);
    hash.Add(settings.maxEdgeError);
    hash.Add(settings.minIslandArea);
    hash.Add(seeds.size());
    for (Vec3 seed : seeds) {
        hash.Add(seed.x);
        hash.Add(seed.y);
        hash.Add(seed.z);
    }
    return hash.value();
}

}  // namespace engine
