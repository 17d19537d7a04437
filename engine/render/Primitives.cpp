// The five primitive meshes, built once on first use.

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole of a sphere

std::uint32_t AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, Vec2 uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

bool Coincide(Vec3 a, Vec3 b) {
    return glm::dot(a - b, a - b) < 1e-12f;
}

// Adds the triangle a, b, c, flipped if needed so that it faces along `outward`.
void AddTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 outward) {
    const Vec3 faceNormal =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (glm::dot(faceNormal, outward) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A grid of (columns + 1) x (rows + 1) vertices from `point(u, v)`, u and v in [0, 1], with normals from
// `normal(u, v)`; each quad is split into two triangles facing along the normal.
template <class Point, class Normal>
void AddGrid(Mesh& mesh, int columns, int rows, Point point, Normal normal) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(columns);
            const float v = static_cast<float>(row) / static_cast<float>(rows);
            AddVertex(mesh, point(u, v), normal(u, v), {u, v});
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(column);
            const std::uint32_t b = a + 1, c = a + stride, d = c + 1;
            const Vec3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
            // Quads that collapse to a line at a pole give one degenerate triangle; skip those.
            if (!Coincide(mesh.positions[a], mesh.positions[b])) AddTriangle(mesh, a, b, d, outward);
            if (!Coincide(mesh.positions[c], mesh.positions[d])) AddTriangle(mesh, a, d, c, outward);
        }
    }
}

Vec3 AroundY(float u) {
    const float angle = u * glm::two_pi<float>();
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

Mesh Box() {
    Mesh mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 normal(0.0f);
            normal[axis] = side;
            const int uAxis = (axis + 1) % 3, vAxis = (axis + 2) % 3;
            AddGrid(
                mesh, 1, 1,
                [&](float u, float v) {
                    Vec3 p = normal * 0.5f;
                    p[uAxis] = u - 0.5f;
                    p[vAxis] = v - 0.5f;
                    return p;
                },
                [&](float, float) { return normal; });
        }
    }
    return mesh;
}

Mesh Plane() {
    Mesh mesh;
    AddGrid(
        mesh, 10, 10, [](float u, float v) { return Vec3(u * 10.0f - 5.0f, 0.0f, v * 10.0f - 5.0f); },
        [](float, float) { return kUp; });
    return mesh;
}

// A sphere of radius 0.5 whose upper and lower halves are pulled apart by `stretch` along y: 0 gives the
// sphere, 1 the capsule of height 2.
void AddStretchedSphere(Mesh& mesh, float stretch) {
    for (float hemisphere : {1.0f, -1.0f}) {
        AddGrid(
            mesh, kSegments, kRings / 2,
            [=](float u, float v) {
                const float polar = v * glm::half_pi<float>();  // 0 at the equator, pi/2 at the pole
                return AroundY(u) * (0.5f * std::cos(polar)) +
                       Vec3(0.0f, hemisphere * (0.5f * std::sin(polar) + 0.5f * stretch), 0.0f);
            },
            [=](float u, float v) {
                const float polar = v * glm::half_pi<float>();
                return AroundY(u) * std::cos(polar) + Vec3(0.0f, hemisphere * std::sin(polar), 0.0f);
            });
    }
}

// The side of a cylinder of radius 0.5 between heights -halfHeight and halfHeight.
void AddTube(Mesh& mesh, float halfHeight) {
    AddGrid(
        mesh, kSegments, 1,
        [=](float u, float v) {
            return AroundY(u) * 0.5f + Vec3(0.0f, (v * 2.0f - 1.0f) * halfHeight, 0.0f);
        },
        [](float u, float) { return AroundY(u); });
}

Mesh Sphere() {
    Mesh mesh;
    AddStretchedSphere(mesh, 0.0f);
    return mesh;
}

Mesh Capsule() {
    Mesh mesh;
    AddStretchedSphere(mesh, 1.0f);
    AddTube(mesh, 0.5f);
    return mesh;
}

Mesh Cylinder() {
    Mesh mesh;
    AddTube(mesh, 1.0f);
    for (float side : {1.0f, -1.0f}) {
        const Vec3 normal(0.0f, side, 0.0f);
        AddGrid(
            mesh, kSegments, 1, [=](float u, float v) { return AroundY(u) * (0.5f * (1.0f - v)) + normal; },
            [=](float, float) { return normal; });
    }
    return mesh;
}

Mesh Finished(Mesh mesh) {
    mesh.RecalculateBounds();
    return mesh;
}

}  // namespace

const Mesh* PrimitiveMesh(std::string_view name) {
    static const Mesh box = Finished(Box());
    static const Mesh plane = Finished(Plane());
    static const Mesh sphere = Finished(Sphere());
    static const Mesh capsule = Finished(Capsule());
    static const Mesh cylinder = Finished(Cylinder());
    if (name == "box") return &box;
    if (name == "plane") return &plane;
    if (name == "sphere") return &sphere;
    if (name == "capsule") return &capsule;
    if (name == "cylinder") return &cylinder;
    return nullptr;
}

}  // namespace engine
