// Every model the game ships (content/models) loads, and the monster has what the game reaches in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/registry/ContentPath.h"
#include "engine/render/ModelFile.h"

namespace {

const std::filesystem::path kContent = std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "content";

class ShippedModelsTest : public ::testing::Test {
protected:
    ShippedModelsTest() { engine::SetContentRoot(kContent); }
    ~ShippedModelsTest() override { engine::SetContentRoot({}); }
};

TEST_F(ShippedModelsTest, EveryModelLoads) {
    int models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "models")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".glb" && extension != ".gltf" && extension != ".obj") continue;
        ++models;
        const auto model = engine::LoadModelFile(entry.path());
        EXPECT_TRUE(model) << model.problem();
        if (model) {
            EXPECT_FALSE((*model)->parts.empty()) << entry.path() << " draws nothing";
        }
    }
    EXPECT_GT(models, 0) << "no models under " << kContent / "models";
}

TEST_F(ShippedModelsTest, TheMonsterHasANeckBoneAndItsClips) {
    const auto model = engine::LoadModelFile(kContent / "models/monster.glb");
    ASSERT_TRUE(model) << model.problem();
    const auto& nodes = (*model)->nodes;
    EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(), [](const engine::ModelNode& n) { return n.name == "Neck"; }));
    for (const char* clip : {"idle", "crawl", "kill pose"}) EXPECT_TRUE((*model)->FindClip(clip)) << clip;
    ASSERT_FALSE((*model)->skins.empty());
    EXPECT_LE((*model)->skins[0].joints.size(), static_cast<std::size_t>(engine::kMaxSkinJoints));
}

}  // namespace
