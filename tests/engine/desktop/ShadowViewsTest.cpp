// Which lights get shadow maps: the nearest few that opt in and reach into the view, directional lights
// first, equals in the frame's order; and each chosen view sees what its light shines on.

#include "engine/render/gl/ShadowViews.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

using engine::Vec3;
using engine::gl::LightData;
using engine::gl::RenderFrame;

// A camera at the origin looking along +z with a 60 degree view out to 100.
RenderFrame CameraFrame() {
    RenderFrame frame;
    frame.view = engine::Mat4(1.0f);
    frame.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    return frame;
}

LightData Point(Vec3 position, bool shadows = true) {
    LightData light;
    light.position = position;
    light.range = 5.0f;
    light.shadows = shadows;
    return light;
}

bool Sees(const engine::Mat4& viewProjection, Vec3 point) {
    const engine::Vec4 clip = viewProjection * engine::Vec4(point, 1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return clip.w > 0.0f && glm::all(glm::lessThanEqual(glm::abs(ndc), Vec3(1.0f)));
}

}  // namespace

TEST(ShadowViewsTest, TheNearestLightsThatOptInAndReachTheViewGetMapsDirectionalFirst) {
    RenderFrame frame = CameraFrame();
    LightData moon;
    moon.directional = true;
    moon.direction = glm::normalize(Vec3(0, -1, 1));
    moon.shadows = true;
    frame.lights = {
        Point({0, 0, 30}),        // 0: far
        Point({0, 0, 8}, false),  // 1: near, no shadows
        Point({0, 0, 12}),        // 2
        Point({0, 0, -40}),       // 3: behind the camera, out of reach of the view
        Point({2, 0, 9.798f}),    // 4: 10 away, as near as 5 and earlier
        Point({-2, 0, 9.798f}),   // 5
        moon,                     // 6
    };
    const engine::Frustum view(frame.projection * frame.view);
    engine::gl::ChooseShadowViews(frame, view, {});

    ASSERT_EQ(frame.shadowCount, engine::gl::kMaxShadowedLights);
    EXPECT_EQ(frame.shadows[0].light, 6);
    EXPECT_EQ(frame.shadows[1].light, 4);
    EXPECT_EQ(frame.shadows[2].light, 5);
    const std::vector<int> layers = {-1, -1, -1, -1, 1, 2, 0};
    for (std::size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(frame.lights[i].shadowLayer, layers[i]) << i;

    // With the moon and one near light gone, the next nearest moves up.
    frame.lights[6].shadows = false;
    frame.lights[4].shadows = false;
    engine::gl::ChooseShadowViews(frame, view, {});
    ASSERT_EQ(frame.shadowCount, 3);
    EXPECT_EQ(frame.shadows[0].light, 5);
    EXPECT_EQ(frame.shadows[1].light, 2);
    EXPECT_EQ(frame.shadows[2].light, 0);
    EXPECT_EQ(frame.lights[4].shadowLayer, -1) << "a light no longer chosen loses its layer";
}

TEST(ShadowViewsTest, EachMapLooksWhereItsLightShines) {
    RenderFrame frame = CameraFrame();
    LightData spot = Point({0, 4, 5});
    spot.direction = {0, -1, 0};
    spot.spotAngle = 40.0f;
    spot.range = 10.0f;
    LightData moon;
    moon.directional = true;
    moon.direction = {0, -1, 0};
    moon.shadows = true;
    LightData lamp = Point({3, 3, 6});
    frame.lights = {spot, moon, lamp};
    engine::gl::ChooseShadowViews(frame, engine::Frustum(frame.projection * frame.view), {512, 30.0f});
    ASSERT_EQ(frame.shadowCount, 3);

    const engine::Mat4& moonView = frame.shadows[0].viewProjection;
    const engine::Mat4& spotView = frame.shadows[1].viewProjection;
    const engine::Mat4& lampView = frame.shadows[2].viewProjection;
    EXPECT_TRUE(Sees(spotView, {0, 0, 5})) << "under the spot";
    EXPECT_FALSE(Sees(spotView, {4, 0, 5})) << "outside its cone";
    EXPECT_FALSE(Sees(spotView, {0, 4, 7})) << "beside the light, behind its cone";
    EXPECT_TRUE(Sees(moonView, {0, 0, 10})) << "the viewed ground";
    EXPECT_TRUE(Sees(moonView, {0, 20, 10})) << "a caster high above it";
    EXPECT_FALSE(Sees(moonView, {0, 0, 60})) << "beyond the shadow distance";
    EXPECT_TRUE(Sees(lampView, {3, 0, 8})) << "the floor the camera sees below the lamp";
}
