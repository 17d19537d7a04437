// Every model the game ships (content/models) loads, and the monster has what the game reaches in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    const auto neck = std::find_if(nodes.begin(), nodes.end(), [](const engine::ModelNode& n) { return n.name == "Neck"; });
    ASSERT_NE(neck, nodes.end());
    const int neckIndex = static_cast<int>(neck - nodes.begin());
    // The head look's rest pose for the neck is no turn from its parent: the rig's rest must be that too.
    EXPECT_NEAR(std::abs(neck->rotation.w), 1.0f, 1e-4f);
    for (const char* name : {"idle", "crawl", "kill pose"}) {
        const engine::ModelClip* clip = (*model)->FindClip(name);
        ASSERT_TRUE(clip) << name;
        // The head look turns the neck after Update; a clip keying it would undo that every frame.
        for (const engine::ModelChannel& channel : clip->channels)
            EXPECT_NE(channel.node, neckIndex) << "\"" << name << "\" keys the neck";
    }
    ASSERT_FALSE((*model)->skins.empty());
    EXPECT_LE((*model)->skins[0].joints.size(), static_cast<std::size_t>(engine::kMaxSkinJoints));
}

}  // namespace
