// The monster's part of the debug view, collected from a real run of the hunt level: nothing while the
// view is off; while on, its three sense spheres at the eye point with the radii of its fields, its sight
// lines, its path and its state.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/DebugDraw.h"
#include "tests/enemy/HuntFixture.h"

namespace {

using engine::DebugDraw;
using engine::Vec3;
using hunt_test::HuntFixture;

// A place for the player's body out of the monster's senses, so that the monster does nothing but
// what a test asks of it.
constexpr Vec3 kFarAway{-40.0f, 1.0f, 45.0f};

class EnemyDebugViewTest : public HuntFixture {
protected:
    // The switch is static and would stay on for the tests that follow.
    void TearDown() override {
        DebugDraw::enabled = false;
        HuntFixture::TearDown();
    }
    // The text of the first label, or an empty string when there is none, so a missing label fails
    // the comparison instead of reading past the end.
    std::string StateLabel() const {
        return DebugDraw::labels().empty() ? std::string() : DebugDraw::labels().front().text;
    }
};

TEST_F(EnemyDebugViewTest, SubmitsNothingWhileTheViewIsOff) {
    StartHunt([](hunt_test::HuntLevel& l) { l.body->transform().SetPosition(kFarAway); });
    Run(0.5f);
    EXPECT_TRUE(DebugDraw::spheres().empty());
    EXPECT_TRUE(DebugDraw::lines().empty());
    EXPECT_TRUE(DebugDraw::labels().empty());
}

TEST_F(EnemyDebugViewTest, SenseSpheresAtTheEyeHaveTheRadiiOfItsFields) {
    StartHunt([](hunt_test::HuntLevel& l) {
        l.body->transform().SetPosition(kFarAway);
        // Values chosen by the test show that the spheres follow the fields and not fixed radii.
        l.enemy->hearingRadius = 13.0f;
        l.enemy->deathDistance = 2.5f;
    });
    DebugDraw::enabled = true;
    Frames(1);
    const auto spheres = DebugDraw::spheres();
    ASSERT_GE(spheres.size(), 3u);
    EXPECT_EQ(spheres[0].radius, 13.0f);
    // Compared with the live field because a new game sets hearDistance itself; the other two
    // radii were set above.
    EXPECT_EQ(spheres[1].radius, level.enemy->hearDistance);
    EXPECT_EQ(spheres[2].radius, 2.5f);
    // The order of submission is fixed: hearingRadius, hearDistance, then deathDistance, all
    // around the same point.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(spheres[i].center, Eye());
}

TEST_F(EnemyDebugViewTest, SightLinesSpanTheConeAndThePathFollowsTheCorners) {
    StartHunt([](hunt_test::HuntLevel& l) { l.body->transform().SetPosition(kFarAway); });
    // Gives the agent a path, without which there would be no corners to draw.
    level.enemy->NewDestination({-20.0f, 0.0f, 20.0f});
    DebugDraw::enabled = true;
    Frames(1);
    const auto lines = DebugDraw::lines();
    const auto& corners = level.agent->path().corners;
    ASSERT_GE(corners.size(), 2u);
    // Three sight lines come first, then one line between each pair of neighbouring corners: 2
    // corners give 4 lines, 4 corners give 6.
    ASSERT_EQ(lines.size(), 3 + corners.size() - 1);
    const Vec3 forward = level.monster->transform().forward();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].from, Eye());
        EXPECT_NEAR(glm::distance(lines[i].from, lines[i].to), level.enemy->sightDistance, 1e-3f);
    }
    EXPECT_NEAR(glm::dot(glm::normalize(lines[0].to - lines[0].from), forward), 1.0f, 1e-4f);
    // sightFOV is measured from straight ahead to one edge, so the whole cone is twice as wide: at
    // 60 degrees each edge line has a cosine of 0.5 with forward.
    const float edge = std::cos(glm::radians(level.enemy->sightFOV));
    EXPECT_NEAR(glm::dot(glm::normalize(lines[1].to - lines[1].from), forward), edge, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(lines[2].to - lines[2].from), forward), edge, 1e-4f);
    // Both edges have the same cosine, so the checks above would also pass if they lay on the same
    // side.
    EXPECT_GT(glm::distance(lines[1].to, lines[2].to), 0.1f) << "one to each side";
    for (std::size_t i = 1; i < corners.size(); ++i) {
        // Path lines start at index 3: for i = 1, lines[3] runs from corner 0 to corner 1.
        EXPECT_EQ(lines[2 + i].from, corners[i - 1]);
        EXPECT_EQ(lines[2 + i].to, corners[i]);
    }
    // The destination's mark follows the three sense spheres.
    ASSERT_EQ(DebugDraw::spheres().size(), 4u);
    EXPECT_EQ(DebugDraw::spheres()[3].center, level.agent->destination());
}

// Walks one monster through its states, with a frame after each change so that the label is
// submitted anew.
TEST_F(EnemyDebugViewTest, StateLabelFollowsWhatTheMonsterDoes) {
    StartHunt([](hunt_test::HuntLevel& l) { l.body->transform().SetPosition(kFarAway); });
    DebugDraw::enabled = true;
    Frames(1);
    EXPECT_EQ(StateLabel(), "roaming");
    level.enemy->PauseEnemy(true);
    Frames(1);
    EXPECT_EQ(StateLabel(), "paused");
    level.enemy->PauseEnemy(false);
    level.enemy->playerInSight = true;
    Frames(1);
    EXPECT_EQ(StateLabel(), "chasing");
    // playerInSight is still true here, so the label also shows that deathSequence takes
    // precedence over the chase.
    level.enemy->deathSequence = true;
    Frames(1);
    EXPECT_EQ(StateLabel(), "returning");
}

}  // namespace
