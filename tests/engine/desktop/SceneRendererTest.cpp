// Scenes drawn from their camera: lit meshes where they project, fog colour elsewhere, spot lights,
// textures, and what is not shown.

#include "engine/render/gl/SceneRenderer.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/scene/DebugLog.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainCamera.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::Vec3;

// The screen, the window and the draw share this size, so projected points can be used as pixel
// positions in the image.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Three different channels, mostly blue, tell the fog from the red, green, white and black
// surfaces of these tests.
constexpr Color kFog{0.1f, 0.2f, 0.5f, 1.0f};
// About 0.0098, which lets an 8-bit channel be two steps off but not three.
constexpr float kTolerance = 2.5f / 255.0f;

// A test builds its scene inside Load, then Draw runs one frame, renders it and reads the picture
// back, and PixelAt finds the pixel where a world point lands. Tests with several cases load a new
// scene for each, so nothing set in one case carries over.
class SceneRendererTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        // Stops the set-up when no window could be opened, before a renderer is made without a GL
        // context.
        ASSERT_TRUE(window_);
        renderer_ = std::make_unique<engine::gl::SceneRenderer>();
    }

    // A camera at (0, 0, -6) looking along +z, dim ambient light and linear fog from 0 to 60.
    static void AddCameraAndFog(engine::Scene& scene) {
        testing_support::AddMainCamera(scene);
        auto& settings = scene.CreateObject("Render Settings").AddComponent<engine::RenderSettings>();
        // Low enough that a surface must be reached by a light to look bright. Tests of colour
        // alone set this to white instead and add no lights.
        settings.ambientLight = {0.1f, 0.1f, 0.1f, 1.0f};
        settings.fog = true;
        settings.fogColor = kFog;
        settings.fogStartDistance = 0.0f;
        // The fog's share grows as distance / 60. The front of a unit box at the origin is 5.5
        // from the camera and takes 5.5 / 60, about 0.09, so a pure white face shows a red of
        // about 0.92, not 1.
        settings.fogEndDistance = 60.0f;
    }

    // Returns the renderer so that the caller can add a texture or swap the mesh. At scale 1 the
    // face toward the camera lies half a unit in front of the position, hence the many probes at z
    // = -0.5.
    static engine::MeshRenderer& AddBox(engine::Scene& scene, const char* name, Vec3 position, Color color) {
        auto& box = scene.CreateObject(name);
        box.transform().SetPosition(position);
        auto& renderer = box.AddComponent<engine::MeshRenderer>();
        renderer.mesh = "box";
        renderer.color = color;
        return renderer;
    }

    static engine::Light& AddLight(engine::Scene& scene, engine::LightType type, Vec3 position, Vec3 euler) {
        auto& object = scene.CreateObject("Light");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        auto& light = object.AddComponent<engine::Light>();
        light.type = type;
        // A default that reaches everything near the origin; callers narrow it through the
        // returned reference.
        light.range = 20.0f;
        return light;
    }

    // Changes made to the scene between Load and this call are in place for both the frame and the
    // picture.
    engine::gl::Image Draw() {
        Frames(1);
        renderer_->Draw(kWidth, kHeight);
        return engine::gl::ReadFramebuffer(kWidth, kHeight);
    }

    // Projects through the current main camera, so the image must come from the scene now loaded.
    // The position is cut to whole pixels and not clamped: the point has to lie inside the view.
    static Color PixelAt(const engine::gl::Image& image, Vec3 world) {
        const Vec3 pixel = engine::Camera::main()->WorldToScreenPoint(world);
        return image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    // Alpha is not compared.
    static void ExpectColor(Color actual, Color expected, float tolerance = kTolerance) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    // Declared before the renderer, so it is destroyed after it and the GL context is still there
    // when the renderer goes.
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::gl::SceneRenderer> renderer_;
};

TEST_F(SceneRendererTest, LitBoxShowsItsColourWhereItProjectsAndFogElsewhere) {
    Load([](engine::Scene& scene) {
        AddCameraAndFog(scene);
        AddBox(scene, "Box", {0, 0, 0}, {1.0f, 0.0f, 0.0f, 1.0f});
        AddLight(scene, engine::LightType::Point, {0, 0, -3}, {0, 0, 0});
    });
    const engine::gl::Image image = Draw();

    // The face toward the light, 5.5 units from the camera: lit red, a tenth of the way into the fog.
    const Color face = PixelAt(image, {0, 0, -0.5f});
    // The box has no green of its own, so what shows is the fog's share, about 0.09 * 0.2 = 0.018.
    EXPECT_GT(face.r, 0.6f);
    EXPECT_LT(face.g, 0.1f);
    // Beyond the box there is nothing: the fog colour.
    ExpectColor(image.At(2, 2), kFog);
    ExpectColor(PixelAt(image, {2.5f, 1.5f, 0}), kFog);
    // Six faces of two triangles: the count includes the faces turned away from the camera.
    EXPECT_EQ(renderer_->lastTriangleCount(), 12);
}

TEST_F(SceneRendererTest, SpotLightLightsTheBoxItPointsAtOnly) {
    Load([](engine::Scene& scene) {
        AddCameraAndFog(scene);
        AddBox(scene, "Left", {-1.5f, 0, 0}, Color::White());
        AddBox(scene, "Right", {1.5f, 0, 0}, Color::White());
        // From in front of the boxes, turned toward the left one.
        const Vec3 from{0, 0, -3};
        // The direction is (-1.5, 0, 2.5), about 31 degrees left of straight ahead. The right
        // box's face lies as far to the other side, some 62 degrees off the beam, well outside a
        // spot angle of 20.
        const Vec3 toLeft = glm::normalize(Vec3(-1.5f, 0, -0.5f) - from);
        auto& torch = AddLight(scene, engine::LightType::Spot, from, {0, 0, 0});
        // Replaces the zero angles given to AddLight.
        torch.transform().SetRotation(engine::LookRotation(toLeft));
        torch.spotAngle = 20.0f;
        torch.intensity = 1.5f;
    });
    const engine::gl::Image image = Draw();

    const Color left = PixelAt(image, {-1.5f, 0, -0.5f});
    const Color right = PixelAt(image, {1.5f, 0, -0.5f});
    EXPECT_GT(left.r, 0.5f);
    EXPECT_LT(right.r, 0.2f);  // ambient and a little fog only
}

TEST_F(SceneRendererTest, EachMeshIsLitByTheLightsThatReachIt) {
    Load([](engine::Scene& scene) {
        AddCameraAndFog(scene);
        AddBox(scene, "Near Box", {0, 0, 0}, Color::White());
        AddBox(scene, "Far Box", {40, 0, 0}, Color::White());
        // More lights than a mesh can take, all around the far box and out of reach of the near one,
        // made first; then the one lamp that lights the near box.
        for (int i = 0; i < 12; ++i) {
            // At x = 40 to 43 with a range of 5 they all reach the far box, while the near one is
            // some 40 units away.
            AddLight(scene, engine::LightType::Point, {40.0f + static_cast<float>(i % 4), 3, -3}, {0, 0, 0})
                .range = 5;
        }
        // If the lights were picked once for the whole scene in order of creation, the twelve
        // would crowd this lamp out and the near face would keep little more than its ambient 0.1.
        AddLight(scene, engine::LightType::Point, {0, 0, -2}, {0, 0, 0}).range = 5;
    });
    const Color face = PixelAt(Draw(), {0, 0, -0.5f});
    EXPECT_GT(face.r, 0.5f);
}

TEST_F(SceneRendererTest, TextureTintsTheMaterialColour) {
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "green.png";
    const std::uint8_t green[4] = {0, 255, 0, 255};
    // stbi_write_png returns 0 when it fails. The last argument is the length of a row in bytes,
    // here one pixel of four channels.
    ASSERT_NE(stbi_write_png(file.c_str(), 1, 1, 4, green, 4), 0);
    Load([&](engine::Scene& scene) {
        AddCameraAndFog(scene);
        // White ambient light and no lamps show a surface in its plain colour, changed only by the
        // fog.
        scene.Find("Render Settings")->GetComponent<engine::RenderSettings>()->ambientLight = Color::White();
        // The red of 0.5 is there to be removed: a material drawn without the texture would show a
        // red of about 0.46.
        engine::MeshRenderer& box = AddBox(scene, "Box", {0, 0, 0}, {0.5f, 1.0f, 1.0f, 1.0f});
        box.textureFile = file;
    });
    const Color face = PixelAt(Draw(), {0, 0, -0.5f});
    // Only the fog's own red is left, 0.1 * 0.09 = 0.009.
    EXPECT_NEAR(face.r, kFog.r * 0.09f, 0.02f);  // the texture has no red
    EXPECT_GT(face.g, 0.85f);
}

TEST_F(SceneRendererTest, AnUnreadableTextureIsLoggedOnceAndTheMeshDrawnWithoutIt) {
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "broken.png";
    std::ofstream(file) << "not an image";
    Load([&](engine::Scene& scene) {
        AddCameraAndFog(scene);
        scene.Find("Render Settings")->GetComponent<engine::RenderSettings>()->ambientLight = Color::White();
        AddBox(scene, "Box", {0, 0, 0}, {0, 1, 0, 1}).textureFile = file;
    });
    // The first picture is thrown away. This draw and the next both meet the broken file, so a
    // message logged at every draw would be counted twice.
    Draw();
    const Color face = PixelAt(Draw(), {0, 0, -0.5f});
    EXPECT_GT(face.g, 0.85f);
    const std::string start = "Render: " + file.string() + ": cannot read image: ";
    const auto& lines = engine::DebugLogLines();
    // Matches only the start and the end of the line, which leaves the decoder's reason between
    // them free to vary.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                                return line.starts_with(start) && line.ends_with("; drawn untextured");
                            }),
              1);
}

// A texture laid in world metres repeats as often per metre however the box is scaled, by its own scale
// or its parent's, on whichever object axes face the camera; without a world size it spans each face once.
TEST_F(SceneRendererTest, AWorldSizedTextureRepeatsPerMetreWhateverTheScale) {
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "checker.png";
    // Two by two squares, black and white: one repeat holds two squares along each axis.
    constexpr int kSide = 16;
    std::uint8_t checker[kSide * kSide * 4];
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // White where exactly one of x and y is in its first half, so squares on a diagonal
            // match and neighbours differ.
            const std::uint8_t value = ((x < kSide / 2) != (y < kSide / 2)) ? 255 : 0;
            std::uint8_t* pixel = checker + (y * kSide + x) * 4;
            pixel[0] = pixel[1] = pixel[2] = value;
            pixel[3] = 255;
        }
    }
    ASSERT_NE(stbi_write_png(file.c_str(), kSide, kSide, 4, checker, kSide * 4), 0);

    struct Case {
        const char* name;
        Vec3 scale;
        Vec3 parentScale;
        float yaw;
        float worldSize;
        Vec3 seenSize;  // the world width and height of the face toward the camera
        // Two squares a repeat: a face 4 wide at a world size of 2 holds 4 / 2 = 2 repeats, so 4
        // squares. With a world size of 0 the picture spans the face once, which gives 2 whatever
        // the scale.
        int squaresAcross, squaresUp;
    };
    // In every row the box is 1 deep along the view, so its front stays at z = -0.5. In the turned
    // row the object's z scale of 4 becomes the width and its x scale of 1 the depth.
    const Case cases[] = {
        {"two metres at one metre a repeat", {2, 2, 1}, {1, 1, 1}, 0, 1.0f, {2, 2, 0}, 4, 4},
        {"twice as wide, twice the repeats", {4, 2, 1}, {1, 1, 1}, 0, 1.0f, {4, 2, 0}, 8, 4},
        {"a larger world size, fewer repeats", {4, 2, 1}, {1, 1, 1}, 0, 2.0f, {4, 2, 0}, 4, 2},
        {"the parent's scale counts too", {2, 2, 1}, {2, 1, 1}, 0, 1.0f, {4, 2, 0}, 8, 4},
        {"a face across the object's x axis", {1, 2, 4}, {1, 1, 1}, 90, 1.0f, {4, 2, 0}, 8, 4},
        {"no world size: the mesh's own coordinates", {4, 2, 1}, {1, 1, 1}, 0, 0.0f, {4, 2, 0}, 2, 2},
    };
    // The squares met along a line over the face, from one edge to the other.
    auto countSquares = [](const engine::gl::Image& image, Vec3 from, Vec3 to) {
        // The longest line is 3.8 units, so samples lie about 0.04 apart. The smallest squares are
        // 0.5 wide, so none can be stepped over.
        constexpr int kSamples = 96;
        int squares = 0;
        bool lastBright = false;
        for (int i = 0; i <= kSamples; ++i) {
            const float t = static_cast<float>(i) / kSamples;
            // After fog a white square has a green of about 0.93 and a black one about 0.02, so
            // 0.5 parts them clearly.
            const bool bright = PixelAt(image, from + (to - from) * t).g > 0.5f;
            // The first sample counts the square the line starts in, and each change of brightness
            // adds one: three edges crossed make four squares.
            if (i == 0 || bright != lastBright) ++squares;
            lastBright = bright;
        }
        return squares;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](engine::Scene& scene) {
            AddCameraAndFog(scene);
            scene.Find("Render Settings")->GetComponent<engine::RenderSettings>()->ambientLight =
                Color::White();
            auto& parent = scene.CreateObject("Parent");
            parent.transform().SetLocalScale(c.parentScale);
            engine::MeshRenderer& box = AddBox(scene, "Box", {0, 0, 0}, Color::White());
            box.transform().SetParent(&parent.transform());
            // Set after the parent, so the value is relative to it: a scale of 2 under a parent
            // scaled by 2 makes a face 4 wide.
            box.transform().SetLocalScale(c.scale);
            box.transform().SetEulerAngles({0, c.yaw, 0});
            box.textureFile = file;
            box.textureWorldSize = c.worldSize;
        });
        const engine::gl::Image image = Draw();
        // Lines a fifth of a metre off the squares' middle edges, ending a tenth of a metre inside the face.
        const float front = -0.5f;
        // For a face of 4 by 2 this is (1.9, 0.9), which keeps the end samples off the box's
        // outline, where a pixel could show fog.
        const Vec3 half = c.seenSize * 0.5f - Vec3(0.1f, 0.1f, 0);
        EXPECT_EQ(countSquares(image, {-half.x, 0.2f, front}, {half.x, 0.2f, front}), c.squaresAcross);
        EXPECT_EQ(countSquares(image, {0.2f, -half.y, front}, {0.2f, half.y, front}), c.squaresUp);
    }
}

TEST_F(SceneRendererTest, TheEnabledCameraOfHighestDepthIsTheView) {
    struct Case {
        const char* name;
        int secondDepth;
        bool secondEnabled;
        Color seen;
    };
    const Case cases[] = {
        {"higher depth wins", 1, true, {0, 1, 0, 1}},
        {"a tie goes to the later camera", 0, true, {0, 1, 0, 1}},
        {"lower depth loses", -1, true, {1, 0, 0, 1}},
        {"a disabled camera draws nothing", 1, false, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](engine::Scene& scene) {
            AddCameraAndFog(scene);  // looks at the red box
            scene.Find("Render Settings")->GetComponent<engine::RenderSettings>()->ambientLight =
                Color::White();
            AddBox(scene, "Red", {0, 0, 0}, {1, 0, 0, 1});
            // Twenty units from the red box and straight ahead of the second camera, so the colour
            // at the centre of the picture tells which camera was used.
            AddBox(scene, "Green", {20, 0, 0}, {0, 1, 0, 1});
            // Made after the main camera, which is what the tie case depends on.
            auto& hiding = scene.CreateObject("Hiding Camera");
            hiding.transform().SetPosition({20, 0, -6});
            auto& camera = hiding.AddComponent<engine::Camera>();
            camera.depth = c.secondDepth;
            camera.enabled = c.secondEnabled;
        });
        Frames(1);
        renderer_->Draw(kWidth, kHeight);
        // Each camera has its own box at the centre of its view, so this pixel serves for both and
        // needs no projection.
        const Color centre = engine::gl::ReadFramebuffer(kWidth, kHeight).At(kWidth / 2, kHeight / 2);
        // The tolerance has to cover the fog, which brings a full red down to about 0.92 and a
        // full green to about 0.93.
        EXPECT_NEAR(centre.r, c.seen.r, 0.1f);
        EXPECT_NEAR(centre.g, c.seen.g, 0.1f);
    }
}

TEST_F(SceneRendererTest, HiddenRenderersAreNotDrawn) {
    struct Case {
        const char* name;
        void (*hide)(engine::MeshRenderer&);
    };
    const Case cases[] = {
        {"renderer disabled", [](engine::MeshRenderer& r) { r.enabled = false; }},
        {"object inactive", [](engine::MeshRenderer& r) { r.gameObject().SetActive(false); }},
        {"parent inactive",
         [](engine::MeshRenderer& r) {
             // The box stays active itself and is hidden only through its parent, so a check of
             // the object's own flag alone would still draw it.
             auto& parent = r.scene().CreateObject("Parent");
             r.transform().SetParent(&parent.transform());
             parent.SetActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MeshRenderer* box = nullptr;
        Load([&](engine::Scene& scene) {
            AddCameraAndFog(scene);
            scene.Find("Render Settings")->GetComponent<engine::RenderSettings>()->ambientLight =
                Color::White();
            box = &AddBox(scene, "Box", {0, 0, 0}, Color::White());
        });
        // Hidden after loading and before the frame runs, so the renderer was enabled and active
        // when the scene was built.
        c.hide(*box);
        // A box still drawn would be nearly white here, with a red of about 0.92 against the fog's
        // 0.1.
        ExpectColor(PixelAt(Draw(), {0, 0, -0.5f}), kFog);
    }
}

// Only the faces turned toward the camera draw, unless the surface is double-sided: seen from inside, a
// closed shape shows nothing; a plane shows its upper side only; a mirroring scale keeps the outside.
TEST_F(SceneRendererTest, BackFacesAreCulledUnlessDoubleSided) {
    struct Case {
        const char* name;
        const char* mesh;
        Vec3 position;
        Vec3 scale;
        bool doubleSidedModel;
        Vec3 lookAt;  // a point of the surface, or what lies behind where it is culled
        bool drawn;
    };
    // The mirrored box's scale of -1 reverses the winding of its triangles, so the culled side has
    // to swap with it or the outside would vanish. The box seen from inside is centred on the
    // camera and reaches from z = -8 to -4, so the probe is on its far wall. The planes lie one
    // unit below or above the camera's height, which decides the side it sees.
    const Case cases[] = {
        {"box from outside", "box", {0, 0, 0}, {1, 1, 1}, false, {0, 0, -0.5f}, true},
        {"mirrored box from outside", "box", {0, 0, 0}, {-1, 1, 1}, false, {0, 0, -0.5f}, true},
        {"sphere from outside", "sphere", {0, 0, 0}, {1, 1, 1}, false, {0, 0, -0.5f}, true},
        {"cylinder from outside", "cylinder", {0, 0, 0}, {1, 1, 1}, false, {0, 0, -0.5f}, true},
        {"capsule from outside", "capsule", {0, 0, 0}, {1, 1, 1}, false, {0, 0, -0.5f}, true},
        {"box from inside", "box", {0, 0, -6}, {4, 4, 4}, false, {0, 0, -4}, false},
        {"plane from above", "plane", {0, -1, 0}, {1, 1, 1}, false, {0, -1, 0}, true},
        {"plane from below", "plane", {0, 1, 0}, {1, 1, 1}, false, {0, 1, 0}, false},
        {"double-sided plane from below", "plane", {0, 1, 0}, {1, 1, 1}, true, {0, 1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load([&](engine::Scene& scene) {
            AddCameraAndFog(scene);
            scene.Find("Render Settings")->GetComponent<engine::RenderSettings>()->ambientLight =
                Color::White();
            engine::MeshRenderer& shape = AddBox(scene, "Shape", c.position, {1.0f, 0.0f, 0.0f, 1.0f});
            // Replaces the box mesh that AddBox has set.
            shape.mesh = c.mesh;
            shape.transform().SetLocalScale(c.scale);
            if (c.doubleSidedModel) {
                // Being double-sided belongs to a model's material, so this case wraps the
                // primitive in a model with one part and one material.
                auto model = std::make_shared<engine::Model>();
                engine::ModelPart part;
                part.mesh = *engine::PrimitiveMesh(c.mesh);
                // An index into the model's materials; entry 0 is added just below.
                part.material = 0;
                model->parts.push_back(part);
                model->materials.push_back({});
                model->materials[0].doubleSided = true;
                // A model put together by hand needs its bounds filled in; with a single part they
                // are that part's own.
                model->bounds = model->parts[0].mesh.bounds;
                shape.SetModel(model, "double-sided.gltf");
            }
        });
        const Color seen = PixelAt(Draw(), c.lookAt);
        if (c.drawn) {
            EXPECT_GT(seen.r, 0.5f);
        } else {
            // Within 0.1 of the fog the red is at most 0.2, so a culled surface cannot be mistaken
            // for a drawn one, which needs more than 0.5.
            ExpectColor(seen, kFog, 0.1f);
        }
    }
}

}  // namespace
