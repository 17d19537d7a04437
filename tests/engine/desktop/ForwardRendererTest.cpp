// The lit shader's light, spot cone and fog, drawn by llvmpipe on the offscreen driver and read back.

#include "engine/render/gl/ForwardRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/GpuMesh.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using engine::gl::FogData;

constexpr int kWidth = 160;
constexpr int kHeight = 120;
// Two and a half steps of an 8-bit channel, about 0.0098, to absorb rounding in the shader and the
// framebuffer.
constexpr float kColorTolerance = 2.5f / 255.0f;

// A square of side 2 * half in the xz plane facing +y, or in the xy plane facing -z (toward a camera
// looking along +z).
std::unique_ptr<engine::gl::GpuMesh> Square(float half, bool facingCamera) {
    std::vector<Vec3> positions;
    for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        positions.push_back(facingCamera ? Vec3(corner.x * half, corner.y * half, 0.0f)
                                         : Vec3(corner.x * half, 0.0f, corner.y * half));
    }
    const Vec3 normal = facingCamera ? Vec3(0, 0, -1) : Vec3(0, 1, 0);
    const std::vector<Vec3> normals(4, normal);
    // Wound so that (v1 - v0) x (v2 - v0) is the normal: the front face, which alone is drawn.
    const std::vector<std::uint32_t> indices{0, 2, 1, 0, 3, 2};
    return std::make_unique<engine::gl::GpuMesh>(positions, normals, std::span<const Vec2>{}, indices);
}

// The scene holds just a camera; what is drawn is what a test puts into frame_ by hand. The items
// carry raw mesh pointers, so a test's mesh has to live until Draw has returned.
class ForwardRendererTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Matches the size drawn and read back, so that the pixels WorldToScreenPoint gives can
        // index the image.
        engine::Screen::SetSize(kWidth, kHeight);
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        renderer_ = std::make_unique<engine::gl::ForwardRenderer>();
    }

    // Loads a fresh scene around the camera. The returned reference belongs to that scene and ends
    // with it, so it must not be kept across another call.
    engine::Camera& PlaceCamera(Vec3 position, Vec3 euler) {
        Load([&](engine::Scene& scene) {
            auto& object = scene.CreateObject("Main Camera");
            object.tag = "MainCamera";
            object.transform().SetPosition(position);
            object.transform().SetEulerAngles(euler);
            object.AddComponent<engine::Camera>();
        });
        return *engine::Camera::main();
    }

    engine::gl::Image Draw(const engine::Camera& camera) {
        // Overwrites the camera's part of the frame alone; items, lights, ambient and fog stay as
        // the test set them, and carry over to a further Draw unless cleared.
        frame_.view = camera.viewMatrix();
        frame_.projection = camera.projectionMatrix();
        frame_.cameraPosition = camera.transform().position();
        renderer_->Draw(frame_, kWidth, kHeight);
        return engine::gl::ReadFramebuffer(kWidth, kHeight);
    }

    // The point has to be in view, since the pixel is not checked against the image's bounds. The
    // fraction of the pixel position is cut off.
    static Color PixelAt(const engine::gl::Image& image, const engine::Camera& camera, Vec3 world) {
        const Vec3 pixel = camera.WorldToScreenPoint(world);
        return image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    std::unique_ptr<engine::Window> window_;
    // Declared after window_ and therefore destroyed before it, while the window it draws into
    // still exists.
    std::unique_ptr<engine::gl::ForwardRenderer> renderer_;
    engine::gl::RenderFrame frame_;
};

TEST_F(ForwardRendererTest, SpotLightLightsOnlyWhatItPointsAt) {
    const engine::Camera& camera = PlaceCamera({0, 10, 0}, {90, 0, 0});  // looking straight down
    auto floor = Square(8.0f, false);
    frame_.ambient = Vec3(0.05f);
    frame_.items.push_back({floor.get(), nullptr, engine::Mat4(1.0f), Color::White()});
    engine::gl::LightData torch;
    torch.position = {-4, 3, 0};
    torch.direction = {0, -1, 0};
    // The range reaches the point tested beside the cone: (4, 0, 0) is about 8.5 units from the
    // torch, within 10. It lies about 69 degrees off the torch's axis, so the cone alone keeps it
    // dark.
    torch.range = 10.0f;
    torch.spotAngle = 40.0f;
    torch.color = Vec3(1.0f);
    frame_.lights.push_back(torch);

    const engine::gl::Image image = Draw(camera);
    const Color underTorch = PixelAt(image, camera, {-4, 0, 0});
    const Color beside = PixelAt(image, camera, {4, 0, 0});
    EXPECT_GT(underTorch.r, 0.6f);
    EXPECT_NEAR(beside.r, 0.05f, kColorTolerance);  // ambient only: outside the cone
}

TEST_F(ForwardRendererTest, PointLightFadesWithDistanceAndFacing) {
    const engine::Camera& camera = PlaceCamera({0, 10, 0}, {90, 0, 0});
    auto floor = Square(8.0f, false);
    frame_.ambient = Vec3(0.0f);
    frame_.items.push_back({floor.get(), nullptr, engine::Mat4(1.0f), Color::White()});
    engine::gl::LightData bulb;
    // One unit above the floor, the bulb is 1 unit from the first point, about 2.2 from the
    // second, where light also arrives at a slant (cosine about 0.45), and about 6.1 from the
    // third, past the range of 5.
    bulb.position = {0, 1, 0};
    bulb.range = 5.0f;
    frame_.lights.push_back(bulb);

    const engine::gl::Image image = Draw(camera);
    const float near = PixelAt(image, camera, {0, 0, 0}).r;
    const float farther = PixelAt(image, camera, {2, 0, 0}).r;
    const float outOfRange = PixelAt(image, camera, {6, 0, 0}).r;
    EXPECT_GT(near, 0.9f);
    EXPECT_LT(farther, near);
    EXPECT_GT(farther, 0.05f);
    EXPECT_NEAR(outOfRange, 0.0f, kColorTolerance);
}

TEST_F(ForwardRendererTest, DirectionalLightLightsByFacingAlone) {
    const engine::Camera& camera = PlaceCamera({0, 10, 0}, {90, 0, 0});
    auto floor = Square(8.0f, false);
    frame_.ambient = Vec3(0.0f);
    frame_.items.push_back({floor.get(), nullptr, engine::Mat4(1.0f), Color::White()});
    engine::gl::LightData moon;
    // No position or range is set: a directional light has the same direction everywhere, so the
    // three points must come out equally bright.
    moon.directional = true;
    moon.direction = glm::normalize(Vec3(0, -1, 1));  // 45 degrees from straight down
    moon.color = Vec3(1.0f);
    frame_.lights.push_back(moon);

    const engine::gl::Image image = Draw(camera);
    for (Vec3 point : {Vec3(-4, 0, -4), Vec3(0, 0, 0), Vec3(4, 0, 4)}) {
        // Brightness is the cosine between the floor's normal and the direction back to the light:
        // cos 45 degrees, about 0.707, with no ambient added.
        EXPECT_NEAR(PixelAt(image, camera, point).r, std::sqrt(0.5f), kColorTolerance);
    }
}

// One fog setting with the distance of the wall seen through it. The colour inside fog is left
// empty because the test fills it in for every case.
struct FogCase {
    const char* name;
    FogData fog;
    float distance;
    float visible;  // expected share of the surface's own colour; the rest is fog
};

// At distance 6, linear fog from 2 to 10 leaves (10 - 6) / (10 - 2) = 0.5 of the surface, and fog
// ending at 5 leaves 0. With density 0.1 the exponent is 0.1 * 6 = 0.6, leaving about 0.55, or
// about 0.70 when it is squared to 0.36.
TEST_F(ForwardRendererTest, FogBlendsTowardTheFogColourWithDistance) {
    const FogCase cases[] = {
        {"none", {FogData::Mode::None, {}, 0, 0, 0}, 6.0f, 1.0f},
        {"linear, half way", {FogData::Mode::Linear, {}, 2.0f, 10.0f, 0}, 6.0f, 0.5f},
        {"linear, beyond the end", {FogData::Mode::Linear, {}, 2.0f, 5.0f, 0}, 6.0f, 0.0f},
        {"exponential", {FogData::Mode::Exponential, {}, 0, 0, 0.1f}, 6.0f, std::exp(-0.6f)},
        {"exponential squared", {FogData::Mode::ExponentialSquared, {}, 0, 0, 0.1f}, 6.0f, std::exp(-0.36f)},
    };
    const engine::Camera& camera = PlaceCamera({0, 0, 0}, {0, 0, 0});
    auto wall = Square(20.0f, true);
    const Color fogColor{0.0f, 0.0f, 1.0f, 1.0f};
    for (const FogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame is shared by the cases, so the previous wall has to go before the next one is
        // added; ambient, fog and clear colour are then set anew.
        frame_.Clear();
        frame_.ambient = Vec3(1.0f);  // unlit: the surface shows its own colour
        frame_.fog = c.fog;
        frame_.fog.color = fogColor;
        frame_.clearColor = fogColor;
        const engine::Mat4 model = glm::translate(engine::Mat4(1.0f), Vec3(0, 0, c.distance));
        // A red wall in blue fog keeps the two shares in separate channels: red reads the
        // surface's share and blue the fog's, which add up to 1.
        frame_.items.push_back({wall.get(), nullptr, model, Color{1, 0, 0, 1}});

        // At the middle of the picture, depth along the view and straight-line distance are
        // practically equal, so the wall's z can stand for the fog distance.
        const Color centre = Draw(camera).At(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(centre.r, c.visible, kColorTolerance);
        EXPECT_NEAR(centre.b, 1.0f - c.visible, kColorTolerance);
    }
}

}  // namespace
