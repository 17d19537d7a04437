// Wandering objects draw whole-number destinations in the roaming box and give up one whose way is not
// complete 3 s after choosing it.

#include "ui/WanderingAmbience.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/GameObject.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace {

using engine::Vec3;

// A wanderer standing off the level's navmesh: no way from where it stands is ever complete, so every
// destination it draws is kept as drawn and given up 3 s later.
class WanderingAmbienceTest : public nav_test::NavigationFixture {
protected:
    void SetUp() override {
        agent = &LoadWithAgent(kOffTheMesh, [](engine::Scene& s) {
            auto& agentObject = *s.Find("Agent");
            agentObject.AddComponent<game::WanderingAmbience>().agent =
                agentObject.GetComponent<engine::NavMeshAgent>();
        });
        ASSERT_FALSE(agent->isOnNavMesh());
    }

    static constexpr Vec3 kOffTheMesh{200.0f, 0.0f, 200.0f};
    engine::NavMeshAgent* agent = nullptr;
};

TEST_F(WanderingAmbienceTest, DrawsWholeNumberPointsOfTheRoamingBox) {
    std::vector<Vec3> draws;
    for (int frame = 0; frame < 60 * 130; ++frame) {
        Frames(1);
        const Vec3 d = agent->destination();
        if (d != kOffTheMesh && (draws.empty() || d != draws.back())) draws.push_back(d);
    }
    ASSERT_GE(draws.size(), 20u) << "one every 6.2 s or so";
    for (const Vec3& d : draws) {
        EXPECT_EQ(d.x, std::round(d.x));
        EXPECT_EQ(d.z, std::round(d.z));
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_GE(d.x, -70.0f);
        EXPECT_LE(d.x, 29.0f);
        EXPECT_GE(d.z, -40.0f);
        EXPECT_LE(d.z, 74.0f);
    }
}

TEST_F(WanderingAmbienceTest, AnIncompleteWayIsGivenUpThreeSecondsAfterChoosing) {
    // Frames until the destination changes (at most `limit`).
    const auto framesUntilChange = [&](int limit) {
        const Vec3 before = agent->destination();
        int frames = 0;
        while (agent->destination() == before && frames < limit) {
            Frames(1);
            ++frames;
        }
        return frames;
    };
    // Each wait ends in the first frame at or past it: up to one frame late, and a little more as the
    // frame times add up.
    EXPECT_NEAR(framesUntilChange(600), 6, 1) << "the first choice at the 0.1 s poll";
    EXPECT_NE(agent->destination(), kOffTheMesh);
    EXPECT_NEAR(framesUntilChange(600), 180, 1) << "given up 3 s after choosing it";
    EXPECT_EQ(agent->destination(), kOffTheMesh) << "its own position";
    EXPECT_NEAR(framesUntilChange(600), 186, 2) << "3 s more and the next 0.1 s poll";
    EXPECT_NE(agent->destination(), kOffTheMesh);
}

}  // namespace
