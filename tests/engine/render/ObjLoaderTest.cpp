// Reading simple OBJ models, and the errors a malformed file gives.

#include "engine/render/ObjLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using ::testing::HasSubstr;

class ObjLoaderTest : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before its path is returned.
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        std::ofstream(path) << text;
        return path;
    }
    testing_support::TempFolder folder;
};

TEST_F(ObjLoaderTest, ReadsPositionsUvsNormalsAndFansPolygons) {
    const auto path = Write("quad.obj",
                            "# a unit quad facing +y\n"
                            "o Quad\nmtllib none.mtl\nusemtl stone\ns off\n"
                            "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
                            "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                            "vn 0 2 0\n"
                            "f 1/1/1 4/4/1 3/3/1 2/2/1\n");
    std::string problem;
    const auto mesh = engine::LoadObjModel(path, problem);
    ASSERT_TRUE(mesh) << problem;
    EXPECT_EQ(mesh->positions.size(), 4u);
    // Vertices are numbered in the order the face first uses them: file corners 1, 4, 3, 2 become
    // 0, 1, 2, 3. The fan then shares vertex 0, and uvs[2] is the third corner's, vt 3.
    EXPECT_EQ(mesh->indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->uvs[2], Vec2(1, 1));
    EXPECT_EQ(mesh->normals[0], Vec3(0, 1, 0)) << "normals are made unit length";
    EXPECT_EQ(mesh->bounds.min(), Vec3(0, 0, 0));
    EXPECT_EQ(mesh->bounds.max(), Vec3(1, 0, 1));
}

TEST_F(ObjLoaderTest, SharesCornersAndComputesMissingNormals) {
    // Two triangles sharing an edge, with negative (relative) indices and no normals.
    const auto path = Write("strip.obj",
                            "v 0 0 0\nv 0 0 1\nv 1 0 0\nv 1 0 1\n"
                            "f -4 -3 -2\nf 2 4 3\n");
    std::string problem;
    // With four positions read, -4 -3 -2 means 1 2 3. The six corners use four distinct positions.
    // Edges +z and +x give the cross product +y, so both triangles face up.
    const auto mesh = engine::LoadObjModel(path, problem);
    ASSERT_TRUE(mesh) << problem;
    EXPECT_EQ(mesh->positions.size(), 4u) << "corners used twice are one vertex";
    for (const Vec3& normal : mesh->normals) {
        EXPECT_NEAR(normal.y, 1.0f, 1e-5f);
    }
}

TEST_F(ObjLoaderTest, MalformedFilesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Face indices start at 1, so 5 is out of range with three positions, and "1/1" fails because
    // the file has no vt line. A file without faces has no single line to blame, so its message
    // names none.
    const Case cases[] = {
        {"v 0 0 0\nv 1 0\n", "line 2: a position needs three numbers"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 5\n", "line 4: bad face corner \"5\""},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2/1 3/1\n", "line 4: bad face corner \"1/1\""},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/x/ 2 3\n", "line 4: bad face corner \"1/x/\""},
        {"v 0 0 0\n", "no faces"},
    };
    for (const Case& c : cases) {
        // c refers into the array, so the pointer difference is the row's index: bad0.obj,
        // bad1.obj and so on.
        const auto path = Write("bad" + std::to_string(&c - cases) + ".obj", c.text);
        std::string problem;
        EXPECT_FALSE(engine::LoadObjModel(path, problem)) << c.text;
        EXPECT_EQ(problem, path.string() + ": " + c.expected);
    }
    std::string problem;
    EXPECT_FALSE(engine::LoadObjModel(folder / "missing.obj", problem));
    EXPECT_THAT(problem, HasSubstr("missing.obj: cannot open the model file"));
}

}  // namespace
