// A material's surface maps drawn by llvmpipe and read back: a glTF square whose emissive map glows on
// one half shows that half in a scene without light, and a normal map slanting the surface toward a light
// brightens it, slanting it away darkens it, along either texture axis.

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/SceneRenderer.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/SkinnedStrip.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Points halfway out to the square's left and right edges.
constexpr Vec3 kLeft{-0.5f, 0.0f, 0.0f};
constexpr Vec3 kRight{0.5f, 0.0f, 0.0f};

class SurfaceMapDrawTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        renderer_ = std::make_unique<engine::gl::SceneRenderer>();
    }

    // Writes a PNG of `width` x 1 texels (RGB each) beside the model files.
    void WriteImage(const std::string& name, int width, const std::vector<std::uint8_t>& rgb) const {
        ASSERT_NE(stbi_write_png((folder / name).c_str(), width, 1, 3, rgb.data(), width * 3), 0);
    }

    // A 2 x 2 square at z 0 facing the camera (-z), x -1..1 and y -1..1, with the glTF material given.
    // Its texture u runs along +x and the image's top is at the square's top.
    std::filesystem::path WriteSquare(const nlohmann::json& material,
                                      const std::vector<std::string>& images) const {
        testing_support::GltfBuilder gltf;
        const int positions = gltf.Accessor<float>({-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}, "VEC3", 3);
        const int normals = gltf.Accessor<float>({0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1}, "VEC3", 3);
        const int uvs = gltf.Accessor<float>({0, 1, 1, 1, 1, 0, 0, 0}, "VEC2", 2);
        const int indices = gltf.Accessor<std::uint16_t>({0, 1, 2, 0, 2, 3}, "SCALAR", 1);
        auto& json = gltf.json;
        json["scene"] = 0;
        json["scenes"] = {{{"nodes", {0}}}};
        json["nodes"] = {{{"name", "Square"}, {"mesh", 0}}};
        json["meshes"] = {
            {{"primitives",
              {{{"attributes", {{"POSITION", positions}, {"NORMAL", normals}, {"TEXCOORD_0", uvs}}},
                {"indices", indices},
                {"material", 0}}}}}};
        nlohmann::json drawnFromBothSides = material;
        drawnFromBothSides["doubleSided"] =
            true;  // the test is of the maps, not of which way the square winds
        json["materials"] = {drawnFromBothSides};
        json["images"] = nlohmann::json::array();
        json["textures"] = nlohmann::json::array();
        for (std::size_t i = 0; i < images.size(); ++i) {
            json["images"].push_back({{"uri", images[i]}});
            json["textures"].push_back({{"source", i}});
        }
        const std::filesystem::path file = folder / ("square" + std::to_string(squares_++) + ".gltf");
        gltf.Write(file);
        return file;
    }

    // The square from `file` in front of the camera at (0, 0, -6), with `ambient` light and no fog;
    // `lightTurn`, when given, turns a white directional light of intensity 0.6 from shining along +z.
    void Build(const std::filesystem::path& file, Color ambient, const Vec3* lightTurn = nullptr) {
        auto model = engine::LoadModelFile(file);
        ASSERT_TRUE(model) << model.problem();
        Load([&](engine::Scene& scene) {
            testing_support::AddMainCamera(scene);
            scene.CreateObject("Render Settings").AddComponent<engine::RenderSettings>().ambientLight =
                ambient;
            scene.CreateObject("Square").AddComponent<engine::MeshRenderer>().SetModel(*model, file.string());
            if (lightTurn) {
                auto& lamp = scene.CreateObject("Lamp");
                lamp.transform().SetEulerAngles(*lightTurn);
                auto& light = lamp.AddComponent<engine::Light>();
                light.type = engine::LightType::Directional;
                light.intensity = 0.6f;
            }
        });
    }

    Color DrawAndReadAt(Vec3 world) {
        Frames(1);
        renderer_->Draw(kWidth, kHeight);
        const engine::gl::Image image = engine::gl::ReadFramebuffer(kWidth, kHeight);
        const Vec3 pixel = engine::Camera::main()->WorldToScreenPoint(world);
        return image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    testing_support::TempFolder folder;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::gl::SceneRenderer> renderer_;
    mutable int squares_ = 0;
};

TEST_F(SurfaceMapDrawTest, AnEmissiveMapLightsItsSurfaceWhereNoLightFalls) {
    // Four texels across: the left two dark, the right two green (linear filtering keeps each half pure
    // at a quarter of the square in from its sides).
    WriteImage("glow.png", 4, {0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0});
    const nlohmann::json material = {{"pbrMetallicRoughness", {{"metallicFactor", 0.0}}},
                                     {"emissiveTexture", {{"index", 0}}},
                                     {"emissiveFactor", {1.0, 1.0, 1.0}}};
    Build(WriteSquare(material, {"glow.png"}), Color::Black());

    const Color glowing = DrawAndReadAt(kRight);
    EXPECT_GT(glowing.g, 0.8f);
    EXPECT_LT(glowing.r, 0.05f);
    const Color dark = DrawAndReadAt(kLeft);
    EXPECT_LT(dark.r + dark.g + dark.b, 0.05f)
        << "the map's dark half gives no light, and nothing else lights it";
}

TEST_F(SurfaceMapDrawTest, ANormalMapShadesTheSurfaceAsItsNormalsSlant) {
    // Texels of tangent-space normals: flat, and slanted 45 degrees along +u (right), -u and the image's up.
    WriteImage("flat.png", 1, {128, 128, 255});
    WriteImage("right.png", 1, {218, 128, 218});
    WriteImage("left.png", 1, {37, 128, 218});
    WriteImage("up.png", 1, {128, 218, 218});
    struct Case {
        const char* name;
        const char* image;
        Vec3 lightTurn;  // the light comes 45 degrees from the square's normal
        float facing;    // the cosine of the angle from the slanted normal to the light
    };
    const Vec3 fromTheRight{0, -45, 0};  // shines along (-1, 0, 1): it comes from +x
    const Vec3 fromAbove{45, 0, 0};      // shines along (0, -1, 1)
    const Case cases[] = {
        {"flat, light from the right", "flat.png", fromTheRight, 0.707f},
        {"slanted right, toward the light", "right.png", fromTheRight, 1.0f},
        {"slanted left, away from the light", "left.png", fromTheRight, 0.0f},
        {"flat, light from above", "flat.png", fromAbove, 0.707f},
        {"slanted up, toward the light", "up.png", fromAbove, 1.0f},
        {"slanted right, across the light", "right.png", fromAbove, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Not metal and fully rough: the light is all diffuse, the little highlight left is its 4 %.
        const nlohmann::json material = {
            {"pbrMetallicRoughness", {{"metallicFactor", 0.0}, {"roughnessFactor", 1.0}}},
            {"normalTexture", {{"index", 0}}}};
        Build(WriteSquare(material, {c.image}), Color::Black(), &c.lightTurn);
        const Color seen = DrawAndReadAt(kLeft);
        // White, lit by 0.6: each channel holds 0.6 times the facing.
        EXPECT_NEAR(seen.r, 0.6f * c.facing, 0.05f);
    }
}

}  // namespace
