// The view volume's tests: boxes and spheres inside, touching and outside each side of a perspective view.

#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <limits>

namespace {

using engine::Bounds;
using engine::Vec3;

// At the origin looking along +z, 90 degrees wide and high, from 1 to 10.
engine::Frustum View() {
    return engine::Frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
}

TEST(FrustumTest, BoxesAndSpheresOnEachSideOfTheView) {
    struct Case {
        const char* name;
        Vec3 center;
        bool inside;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 5}, true},
        {"across the near plane", {0, 0, 0.6f}, true},
        {"behind", {0, 0, -2}, false},
        {"beyond the far plane", {0, 0, 11}, false},
        {"across the far plane", {0, 0, 10.4f}, true},
        {"left of the view", {-7, 0, 5}, false},
        {"right of the view", {7, 0, 5}, false},
        {"above the view", {0, 7, 5}, false},
        {"below the view", {0, -7, 5}, false},
        {"across the right side", {5.6f, 0, 5}, true},
    };
    const engine::Frustum view = View();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(view.Intersects(Bounds{c.center, Vec3(1.0f)}), c.inside);
        EXPECT_EQ(view.IntersectsSphere(c.center, 0.5f), c.inside);
    }
}

TEST(FrustumTest, AnUnboundedBoxAndTheDefaultFrustumHoldEverything) {
    const Bounds unbounded{Vec3(0.0f), Vec3(std::numeric_limits<float>::infinity())};
    EXPECT_TRUE(View().Intersects(unbounded));
    EXPECT_TRUE(engine::Frustum().Intersects(Bounds{{0, 0, -100}, Vec3(1)}));
}

}  // namespace
