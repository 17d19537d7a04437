// Lights, render settings and renderers configured from a scene file.

#include "engine/render/RenderTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/content/SceneLoader.h"
#include "engine/content/StateDump.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;

// Each test gets its own content folder holding one small model, and its own registry with the
// render types in it. Tests that need other types or files add them before calling Build.
class RenderTypesTest : public testing_support::EngineFixture {
protected:
    RenderTypesTest() {
        engine::RegisterRenderTypes(registry);
        std::filesystem::create_directories(content / "models");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a loader opens it. OBJ faces count vertices from 1, so "1 3 2" joins (0,0,0), (0,1,0)
        // and (2,0,0).
        std::ofstream(content / "models/wedge.obj") << "v 0 0 0\nv 2 0 0\nv 0 1 0\nf 1 3 2\n";
        engine::SetContentRoot(content.path());
    }
    // The content root is set through a free function and outlives the fixture, so it is reset
    // here. This body runs before the content member is destroyed, so the root never names a
    // folder whose owner is gone.
    ~RenderTypesTest() override { engine::SetContentRoot({}); }

    // Takes one or more comma-separated JSON objects and wraps them into a whole scene. Problems
    // are handed back rather than asserted, so a test can either demand none or check their text,
    // which starts with the "level.json" given here.
    engine::SceneLoader::Build Build(const std::string& objects) {
        return engine::SceneLoader(registry).BuildJson(Json::parse(R"({"objects": [)" + objects + "]}"),
                                                       "level.json", 1);
    }

    testing_support::TempFolder content;
    engine::TypeRegistry registry;
};

TEST_F(RenderTypesTest, TheFileConfiguresLightsSettingsAndRenderers) {
    auto build = Build(R"(
        {"name": "Torch", "components": [{"type": "Light", "lightType": "Spot", "spotAngle": 40, "intensity": 2}]},
        {"name": "Settings", "components": [{"type": "RenderSettings", "ambientLight": [0.1, 0.1, 0.2, 1],
            "fog": true, "fogMode": "ExponentialSquared", "fogDensity": 0.05}]},
        {"name": "Wedge", "components": [{"type": "MeshRenderer", "model": "models/wedge.obj", "color": [1, 0, 0, 1]}]})");
    // Prints every problem instead of stopping at the first, so one run shows all the fields the
    // loader refused.
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    // The scene is moved away here, so build.scene must not be used afterwards. The checks that
    // follow go through the active scene and the static lists of lights and settings.
    engine_.scenes().Activate(std::move(build.scene));

    ASSERT_EQ(engine::Light::allLights().size(), 1u);
    const engine::Light& torch = *engine::Light::allLights()[0];
    EXPECT_EQ(torch.type, engine::LightType::Spot);
    // Exact comparison works because 40 and 2 have exact float representations.
    EXPECT_EQ(torch.spotAngle, 40.0f);
    EXPECT_EQ(torch.intensity, 2.0f);

    const engine::RenderSettingsValues& active = engine::RenderSettings::active();
    EXPECT_TRUE(active.fog);
    EXPECT_EQ(active.fogMode, engine::FogMode::ExponentialSquared);
    EXPECT_EQ(active.ambientLight, (engine::Color{0.1f, 0.1f, 0.2f, 1}));

    const auto* wedge = scene().Find("Wedge")->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(wedge->model());
    EXPECT_EQ(wedge->modelPath(), "models/wedge.obj");
    EXPECT_EQ(wedge->primitiveMesh(), nullptr) << "the model replaces the primitive";
    // The vertices in the file run from x = 0 to x = 2 and the object is not scaled, so a width of
    // 2 comes from the file's own geometry.
    EXPECT_NEAR(wedge->bounds().size.x, 2.0f, 1e-5f);

    engine_.scenes().UnloadCurrent();
    // active() is called again rather than reusing the reference above, which was taken while the
    // scene's own settings were in force.
    EXPECT_FALSE(engine::RenderSettings::active().fog) << "defaults once the scene is gone";
}

// Follows one value along its whole path: the slider changes, its onValueChanged entry finds the
// component by "object#component.method", and SetBrightness alters the settings that active()
// exposes.
TEST_F(RenderTypesTest, ASettingsSliderBoundToSetBrightnessDrivesThePostPassBrightness) {
    // The fixture registers only render types; without this the loader would not know "Slider". It
    // has to come before Build.
    engine::RegisterUiTypes(registry);
    auto build = Build(R"(
        {"name": "Settings", "components": [{"type": "RenderSettings", "brightness": 1.2, "shadowResolution": 512,
            "toneMapping": true, "vignette": true, "filmGrain": true, "renderScale": 0.75}]},
        {"name": "Brightness", "components": [{"type": "Slider", "minValue": 0.5, "maxValue": 1.5, "value": 1.2,
            "onValueChanged": ["Settings#RenderSettings.SetBrightness"]}]})");
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    engine_.scenes().Activate(std::move(build.scene));
    // This reference is kept across the slider changes below, so the later checks also show that
    // changes appear in place, without fetching the settings again.
    const engine::RenderSettingsValues& active = engine::RenderSettings::active();
    EXPECT_FLOAT_EQ(active.brightness, 1.2f);
    EXPECT_EQ(active.shadowResolution, 512);
    EXPECT_TRUE(active.toneMapping && active.vignette && active.filmGrain);
    EXPECT_FLOAT_EQ(active.renderScale, 0.75f);

    auto& slider = *scene().Find("Brightness")->GetComponent<engine::Slider>();
    slider.SetValue(0.6f);
    EXPECT_FLOAT_EQ(active.brightness, 0.6f);
    // Normalized 1 stands for the top of the slider's range: 0.5 + 1 * (1.5 - 0.5) = 1.5.
    slider.SetNormalizedValue(1.0f);
    EXPECT_FLOAT_EQ(active.brightness, 1.5f);

    engine_.scenes().UnloadCurrent();
    EXPECT_FLOAT_EQ(engine::RenderSettings::active().brightness, 1.0f)
        << "the next scene starts from its own";
}

TEST_F(RenderTypesTest, MissingAssetsAreReportedByField) {
    auto build = Build(R"({"name": "Crate", "components": [{"type": "MeshRenderer",
        "model": "models/crate.obj", "texture": "textures/wood.png"}]})");
    // Two problems from one component show that a bad model does not keep the texture from being
    // checked. The order matters too, as the checks below expect the model first.
    ASSERT_EQ(build.problems.size(), 2u);
    // Only the start and end are matched, because the full path in between contains the temporary
    // folder.
    EXPECT_THAT(build.problems[0].ToString(),
                ::testing::StartsWith("level.json: Crate: MeshRenderer.model: "));
    EXPECT_THAT(build.problems[0].ToString(), ::testing::EndsWith("crate.obj: cannot open the model file"));
    EXPECT_THAT(build.problems[1].ToString(), ::testing::EndsWith("wood.png: no such texture file"));
}

// Each of these once loaded and drew the object as nothing, or threw out of the loader.
TEST_F(RenderTypesTest, AssetsThatLeadNowhereAreRefusedByObjectFieldAndValue) {
    // The folder and the FIFO both carry the .obj extension, so the name alone cannot give them
    // away; the loader has to look at what kind of entry it is.
    std::filesystem::create_directories(content / "models/folder.obj");
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened
    // it before checking its kind would hang this test instead of failing it.
    ASSERT_EQ(mkfifo((content / "models/fifo.obj").c_str(), 0600), 0);
    const std::string primitives =
        " (box, plane, sphere, capsule or cylinder; a model file goes in \"model\")";
    struct Case {
        std::string field;
        std::string value;
        std::string problem;  // after "level.json: Crate: MeshRenderer."
    };
    // The second case names a model file that does exist, but in the field for primitives: it must
    // be refused there and not quietly loaded as a model.
    const Case cases[] = {
        {"mesh", "bxo", "mesh: no primitive \"bxo\"" + primitives},
        {"mesh", "models/wedge.obj", "mesh: no primitive \"models/wedge.obj\"" + primitives},
        {"model", "models/folder.obj",
         "model: " + (content / "models/folder.obj").string() + ": is a directory, not a model file"},
        {"model", "models/fifo.obj",
         "model: " + (content / "models/fifo.obj").string() + ": is a FIFO, not a model file"},
    };
    for (const Case& c : cases) {
        // Field and value are pasted into the JSON text unescaped, so a case must not contain
        // quotes or backslashes.
        auto build = Build(R"({"name": "Crate", "components": [{"type": "MeshRenderer", ")" + c.field +
                           R"(": ")" + c.value + R"("}]})");
        ASSERT_EQ(build.problems.size(), 1u) << c.value;
        EXPECT_EQ(build.problems[0].ToString(), "level.json: Crate: MeshRenderer." + c.problem);
    }
    // The counterpart to the refusals: a known primitive passes without a problem and its name is
    // stored as written.
    auto sphere = Build(R"({"name": "Ball", "components": [{"type": "MeshRenderer", "mesh": "sphere"}]})");
    EXPECT_TRUE(sphere.problems.empty());
    EXPECT_EQ(sphere.scene->Find("Ball")->GetComponent<engine::MeshRenderer>()->mesh, "sphere");
}

TEST_F(RenderTypesTest, ATextureWorldSizeIsReadAndDumpedAndANegativeOneRefused) {
    auto build = Build(R"(
        {"name": "Wall", "components": [{"type": "MeshRenderer", "textureWorldSize": 2.5}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer"}]})");
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    engine::Scene& built = *build.scene;
    EXPECT_FLOAT_EQ(built.Find("Wall")->GetComponent<engine::MeshRenderer>()->textureWorldSize, 2.5f);
    const Json dump = engine::DumpState(built, registry, "level.json", 0);
    // Finds an object's dumped value by its path. An absent object yields a null Json, which
    // equals no number, so the comparison fails rather than passing by accident.
    auto dumped = [&](const char* path) {
        for (const Json& object : dump["objects"]) {
            if (object["path"] == path) return object["components"]["MeshRenderer"]["textureWorldSize"];
        }
        return Json();
    };
    // 2.5 is exact in both float and double, so the value survives the dump unchanged and needs no
    // tolerance.
    EXPECT_EQ(dumped("Wall"), 2.5);
    EXPECT_EQ(dumped("Crate"), 0.0) << "the mesh's own texture coordinates by default";

    auto negative =
        Build(R"({"name": "Wall", "components": [{"type": "MeshRenderer", "textureWorldSize": -1}]})");
    ASSERT_EQ(negative.problems.size(), 1u);
    EXPECT_EQ(
        negative.problems[0].ToString(),
        "level.json: Wall: MeshRenderer.textureWorldSize: expected 0 (the mesh's own texture coordinates) "
        "or a size in metres above 0");
}

}  // namespace
