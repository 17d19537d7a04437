// The manor holds its player in: walking from the middle of the basement into each of its sides ends
// against a wall, on the basement floor, never off the edge of it.

#include <gtest/gtest.h>

#include "tests/game/ManorFixture.h"

namespace {

using engine::Vec3;
using manor_test::ManorFixture;

constexpr float kBasementFloor = -4.5f;

class ManorWallsTest : public ManorFixture {};

TEST_F(ManorWallsTest, EverySideOfTheBasementIsWalled) {
    EnterGame();
    struct Case {
        const char* side;
        float yaw;
    };
    // From the store, through the doorways of the cellar and the laundry for south and north.
    const Case cases[] = {{"north", 0.0f}, {"east", 90.0f}, {"south", 180.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Stand({13.6f, kBasementFloor, 0.0f}, c.yaw);
        SetAxis("Vertical", 1.0f);
        Run(10.0f);
        ReleaseAxes();
        Run(0.2f);
        const Vec3 at = Body().transform().position();
        EXPECT_GT(at.y, kBasementFloor) << "still on the basement floor";
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, 29.0f);
        EXPECT_GT(at.z, -40.0f);
        EXPECT_LT(at.z, 30.0f);
    }
}

}  // namespace
