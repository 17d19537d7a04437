// What a glTF material carries beyond its base colour: normal, metallic-roughness and emissive maps with
// their factors, and whether it is double-sided; a map naming a texture that is not there is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/ModelFile.h"
#include "tests/support/TempFolder.h"

namespace {

const std::filesystem::path kFixture = std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/models/maps.gltf";

// The first texel of an image, as 0..255 channels.
engine::Vec3 FirstTexel(const engine::Model& model, int image) {
    EXPECT_GE(image, 0);
    if (image < 0) return engine::Vec3(-1.0f);
    const auto& rgba = model.images[static_cast<std::size_t>(image)]->rgba;
    return {rgba[0], rgba[1], rgba[2]};
}

TEST(GltfMaterialTest, EveryMapAndFactorIsRead) {
    const auto loaded = engine::LoadModelFile(kFixture);
    ASSERT_TRUE(loaded) << loaded.problem();
    const engine::Model& model = **loaded;
    ASSERT_EQ(model.materials.size(), 2u);
    const engine::ModelMaterial& mapped = model.materials[0];
    // Each texture of the file shows another image than its own index.
    EXPECT_EQ(FirstTexel(model, mapped.baseColorImage), engine::Vec3(255, 0, 0));
    EXPECT_EQ(FirstTexel(model, mapped.normalImage), engine::Vec3(128, 128, 255));
    EXPECT_EQ(FirstTexel(model, mapped.metallicRoughnessImage), engine::Vec3(0, 128, 255));
    EXPECT_EQ(FirstTexel(model, mapped.emissiveImage), engine::Vec3(255, 255, 0));
    EXPECT_FLOAT_EQ(mapped.normalScale, 0.5f);
    EXPECT_FLOAT_EQ(mapped.metallic, 0.25f);
    EXPECT_FLOAT_EQ(mapped.roughness, 0.75f);
    EXPECT_EQ(mapped.emissive, engine::Vec3(1.0f, 0.5f, 0.0f));
    EXPECT_TRUE(mapped.doubleSided);
    EXPECT_TRUE(mapped.HasSurfaceMaps());

    // A material that states only a colour keeps glTF's defaults and draws without maps.
    const engine::ModelMaterial& plain = model.materials[1];
    EXPECT_EQ(plain.normalImage, -1);
    EXPECT_EQ(plain.metallicRoughnessImage, -1);
    EXPECT_EQ(plain.emissiveImage, -1);
    EXPECT_FLOAT_EQ(plain.metallic, 1.0f);
    EXPECT_FLOAT_EQ(plain.roughness, 1.0f);
    EXPECT_FALSE(plain.doubleSided);
    EXPECT_FALSE(plain.HasSurfaceMaps());
}

// Models that carry the same picture share one decoded image (and so one upload); other pictures are
// their own.
TEST(GltfMaterialTest, TwoModelsOfTheSamePicturesShareTheirImages) {
    std::ifstream in(kFixture, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto folder = kFixture.parent_path();
    const auto first = engine::ParseGltf(bytes, folder, folder);
    const auto second = engine::ParseGltf(bytes, folder, folder);
    ASSERT_TRUE(first) << first.problem();
    ASSERT_TRUE(second) << second.problem();
    ASSERT_NE(first->get(), second->get());
    const auto& images = (*first)->images;
    ASSERT_EQ(images.size(), (*second)->images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(images[i], (*second)->images[i]) << "image " << i;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(images[i], images[j]) << "images " << j << " and " << i;
    }
}

TEST(GltfMaterialTest, TextureCoordinatesAreTurnedToRunUpTheImage) {
    const auto loaded = engine::LoadModelFile(kFixture);
    ASSERT_TRUE(loaded) << loaded.problem();
    // The file's (0, 0) is the image's top-left corner, which our textures sample at v = 1.
    const auto& uvs = (*loaded)->parts.at(0).mesh.uvs;
    ASSERT_EQ(uvs.size(), 3u);
    EXPECT_EQ(uvs[0], engine::Vec2(0, 1));
    EXPECT_EQ(uvs[1], engine::Vec2(1, 1));
    EXPECT_EQ(uvs[2], engine::Vec2(0, 0));
}

// The fixture with one of its values replaced, written to `file`.
void WriteChanged(const std::filesystem::path& file, const char* pointer, const nlohmann::json& value) {
    std::ifstream in(kFixture);
    nlohmann::json changed = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    changed[nlohmann::json::json_pointer(pointer)] = value;
    std::ofstream(file) << changed.dump();
}

TEST(GltfMaterialTest, AMapThatCannotBeShownIsRefusedNamingTheFile) {
    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* problem;
    };
    const Case cases[] = {
        {"/materials/0/normalTexture/index", 9, "material 0 names texture 9, which does not exist"},
        {"/materials/0/emissiveTexture/index", 9, "material 0 names texture 9, which does not exist"},
        {"/materials/0/pbrMetallicRoughness/metallicRoughnessTexture/index", 9,
         "material 0 names texture 9, which does not exist"},
        {"/textures/1/source", 7, "texture 1 names image 7, which does not exist"},
        // Texture 1 is the normal map's: its image is a file that is not there.
        {"/images/2/uri", "wood_normal.png", "image 2: cannot read \"wood_normal.png\""},
    };
    testing_support::TempFolder folder;
    int written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        const std::filesystem::path file = folder / ("broken" + std::to_string(written++) + ".gltf");
        WriteChanged(file, c.pointer, c.value);
        const auto model = engine::LoadModelFile(file);
        ASSERT_FALSE(model);
        EXPECT_EQ(model.problem().rfind(file.string() + ": ", 0), 0u) << model.problem();
        EXPECT_NE(model.problem().find(c.problem), std::string::npos) << model.problem();
    }
}

}  // namespace
