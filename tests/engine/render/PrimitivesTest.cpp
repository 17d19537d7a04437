// The primitive meshes: their size, and normals and windings that face outward.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vec3;

// The name is both the key passed to PrimitiveMesh and the suffix of the generated test, so each
// must be unique and hold only characters that GoogleTest accepts in test names.
struct Case {
    const char* name;
    Vec3 size;
};

class PrimitivesTest : public ::testing::TestWithParam<Case> {};

TEST_P(PrimitivesTest, HasTheSizeCentredOnTheOrigin) {
    const Mesh* mesh = engine::PrimitiveMesh(GetParam().name);
    ASSERT_NE(mesh, nullptr);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh->bounds.size[axis], GetParam().size[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(mesh->bounds.center[axis], 0.0f, 1e-4f) << "axis " << axis;
    }
}

TEST_P(PrimitivesTest, EveryTriangleFacesAlongItsNormalsAndOutward) {
    const Mesh& mesh = *engine::PrimitiveMesh(GetParam().name);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    // The loop below reads indices in threes and looks up normals by position index, so these
    // counts are asserted first; an uneven count would read past the end.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_GT(mesh.triangleCount(), 0);
    for (const Vec3& normal : mesh.normals) ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        ASSERT_LT(std::max({a, b, c}), mesh.positions.size());
        // The cross product of two edges points to the side from which a, b, c run
        // counter-clockwise: (0,0,0), (0,0,1), (1,0,0) gives (0,1,0), up. Its length is twice the
        // area, so zero means corners that coincide or lie on one line.
        const Vec3 face =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        const Vec3 centre = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
        EXPECT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0.0f)
            << "triangle " << i / 3;
        // Closed shapes are convex around the origin: outward means away from it.
        if (std::string(GetParam().name) != "plane") {
            // The centroid doubles as a vector from the origin. A flat plane through the origin is
            // left out because its centroids lie at height 0, which makes this product 0 however
            // it is wound.
            EXPECT_GT(glm::dot(face, centre), 0.0f) << "triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitivesTest,
                         ::testing::Values(Case{"box", {1, 1, 1}}, Case{"plane", {10, 0, 10}},
                                           Case{"sphere", {1, 1, 1}}, Case{"capsule", {1, 2, 1}},
                                           Case{"cylinder", {1, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshTest, UnknownNamesHaveNoMesh) {
    EXPECT_EQ(engine::PrimitiveMesh("cube"), nullptr);
    EXPECT_EQ(engine::PrimitiveMesh(""), nullptr);
    // Compares addresses, not contents: repeated lookups must return the same mesh object.
    EXPECT_EQ(engine::PrimitiveMesh("box"), engine::PrimitiveMesh("box")) << "shared";
}

TEST(PrimitiveMeshTest, PlaneFacesUp) {
    for (const Vec3& normal : engine::PrimitiveMesh("plane")->normals) EXPECT_EQ(normal, engine::kUp);
}

}  // namespace
