// Model files the fuzzer once crashed the reader with: each is now refused with its own line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/registry/ContentPath.h"
#include "engine/render/ModelFile.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/fuzz/models";

TEST(ModelRegressionTest, EachFoundInputIsRefusedWithItsLine) {
    struct Case {
        const char* file;
        const char* problem;
    };
    const Case cases[] = {
        // A skin listing no joints, under a mesh whose weights are all zero: the weights fell back to
        // joint 0 of a skin that has none.
        {"skin-without-joints.gltf", "skin 0 has no joints"},
        // An embedded image whose buffer view runs past its buffer: the image decoder read beyond it.
        {"image-past-its-buffer.glb", "image 0 reaches past the end of its buffer"},
    };
    engine::SetContentRoot(kFixtures);
    for (const Case& c : cases) {
        const auto model = engine::LoadModelFile(kFixtures / c.file);
        ASSERT_FALSE(model) << c.file << " loaded";
        EXPECT_NE(model.problem().find(c.problem), std::string::npos) << model.problem();
        EXPECT_NE(model.problem().find(c.file), std::string::npos) << "the line names the file: " << model.problem();
    }
    engine::SetContentRoot({});
}

}  // namespace
