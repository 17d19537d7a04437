// The reverb mix the audio system works out at the listener from the reverb zones around it.

#include "engine/audio/ReverbZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/math/Math.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ReverbPreset;
using engine::ReverbZone;
using engine::Vec3;

// The case rows fill this by position and may stop after `size`, which gives an unturned box with
// a fade 2 wide. A radius above 0 makes the zone a sphere.
struct Zone {
    ReverbPreset preset;
    Vec3 position;
    Vec3 size;  // ignored for a sphere
    float radius = 0.0f;
    float fadeWidth = 2.0f;
    float yawDegrees = 0.0f;
};

// The name also becomes part of the test's name, so it must be unique and hold only letters and
// digits.
struct MixCase {
    std::string name;
    std::vector<Zone> zones;
    Vec3 listener;
    std::vector<std::pair<ReverbPreset, float>> expected;  // presets not listed expect 0
};

// GoogleTest prints a parameter with this; without it a failing case would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const MixCase& c) {
    return out << c.name;
}

class ReverbZoneTest : public testing_support::EngineFixture {
protected:
    engine::Transform* listener_ = nullptr;
    std::vector<ReverbZone*> zones_;

    // Loads a scene with the listener and the given zones. The pointers kept in listener_ and
    // zones_ belong to that scene, and zones_ has the same order as the argument, so a test can
    // move the listener or switch off a zone later.
    void Build(const std::vector<Zone>& zones, Vec3 listener) {
        Load([&](engine::Scene& scene) {
            auto& ears = scene.CreateObject("Main Camera");
            ears.AddComponent<engine::AudioListener>();
            ears.transform().SetPosition(listener);
            listener_ = &ears.transform();
            for (const Zone& zone : zones) {
                auto& object = scene.CreateObject("Zone");
                object.transform().SetPosition(zone.position);
                object.transform().SetRotation(engine::Euler(0.0f, zone.yawDegrees, 0.0f));
                auto& reverb = object.AddComponent<ReverbZone>();
                reverb.preset = zone.preset;
                reverb.size = zone.size;
                reverb.radius = zone.radius;
                reverb.fadeWidth = zone.fadeWidth;
                zones_.push_back(&reverb);
            }
        });
    }
    // The mix is worked out while a frame runs, so the tests run one after each change before they
    // read it.
    const engine::ReverbMix& Mix() { return scene().System<engine::AudioSystem>().reverbMix(); }
};

class ReverbMixTest : public ReverbZoneTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(ReverbMixTest, SharesOfEachPresetAtTheListener) {
    const MixCase& c = GetParam();
    Build(c.zones, c.listener);
    Frames(1);
    // Goes through all presets, not just the listed ones, so that reverb leaking into another
    // preset fails too.
    for (int preset = 0; preset < engine::kReverbPresetCount; ++preset) {
        float expected = 0.0f;
        for (const auto& [p, share] : c.expected) {
            if (static_cast<int>(p) == preset) expected = share;
        }
        EXPECT_NEAR(Mix().weights[static_cast<std::size_t>(preset)], expected, 1e-4f) << "preset " << preset;
    }
}

// The walls are 5 from the centre sideways but only 2 up and down. At the centre the nearest wall
// is thus 2 away, just enough to be fully wet with the default fade.
const Vec3 kRoom{10.0f, 4.0f, 10.0f};  // a box 10 wide and deep, 4 high, around its position

// A zone's share is the distance to its nearest wall over the fade width, at most 1. At x = 4 the
// wall is 1 away, so 1 / 2 = 0.5; at y = 1.5 the ceiling gives 0.5 / 2 = 0.25; in the sphere (5 -
// 2) / 4 = 0.75. The turned box has its long side along z, so z = 9 is still 1 inside. Shares of
// different presets are scaled down only when they sum to more than 1, as 1 + 1 becomes 0.5 each.
// Within one preset the largest counts: two zones at 2 / 8 stay 0.25.
INSTANTIATE_TEST_SUITE_P(
    Zones, ReverbMixTest,
    ::testing::Values(
        MixCase{"OutsideEveryZoneIsDry", {{ReverbPreset::Hall, {0, 0, 0}, kRoom}}, {8, 0, 0}, {}},
        MixCase{"DeepInsideIsFullyWet", {{ReverbPreset::Hall, {0, 0, 0}, kRoom}}, {0, 0, 0},
                {{ReverbPreset::Hall, 1.0f}}},
        MixCase{"OnTheEdgeIsStillDry", {{ReverbPreset::Hall, {0, 0, 0}, kRoom}}, {5, 0, 0}, {}},
        MixCase{"HalfwayThroughTheFadeIsHalfWet", {{ReverbPreset::Cellar, {0, 0, 0}, kRoom}}, {4, 0, 0},
                {{ReverbPreset::Cellar, 0.5f}}},
        MixCase{"TheNearestWallCountsNotTheFarthest", {{ReverbPreset::Cellar, {0, 0, 0}, kRoom}},
                {0, 1.5f, 0}, {{ReverbPreset::Cellar, 0.25f}}},
        MixCase{"ASphereFadesByDistanceToItsShell",
                {{ReverbPreset::StoneCorridor, {2, 0, 0}, {}, 5.0f, 4.0f}}, {2, 0, 2},
                {{ReverbPreset::StoneCorridor, 0.75f}}},
        MixCase{"ATurnedBoxIsMeasuredAlongItsOwnAxes",
                {{ReverbPreset::Hall, {0, 0, 0}, {20, 4, 2}, 0.0f, 1.0f, 90.0f}}, {0, 0, 9}, {{ReverbPreset::Hall, 1.0f}}},
        MixCase{"NoFadeWidthSwitchesAtTheEdge", {{ReverbPreset::SmallRoom, {0, 0, 0}, kRoom, 0.0f, 0.0f}},
                {4.99f, 0, 0}, {{ReverbPreset::SmallRoom, 1.0f}}},
        MixCase{"OverlappingRoomsShareTheReverb",
                {{ReverbPreset::SmallRoom, {0, 0, 0}, kRoom}, {ReverbPreset::StoneCorridor, {9, 0, 0}, kRoom}},
                {4.5f, 0, 0}, {{ReverbPreset::SmallRoom, 0.25f}, {ReverbPreset::StoneCorridor, 0.25f}}},
        MixCase{"FullyInsideTwoPresetsSumsToOne",
                {{ReverbPreset::SmallRoom, {0, 0, 0}, kRoom}, {ReverbPreset::Hall, {0, 0, 0}, {30, 30, 30}}},
                {0, 0, 0}, {{ReverbPreset::SmallRoom, 0.5f}, {ReverbPreset::Hall, 0.5f}}},
        MixCase{"NestedZonesOfOnePresetDoNotAddUp",
                {{ReverbPreset::Hall, {0, 0, 0}, kRoom, 0.0f, 8.0f}, {ReverbPreset::Hall, {0, 0, 0}, {6, 4, 6}, 0.0f, 8.0f}},
                {0, 0, 0}, {{ReverbPreset::Hall, 0.25f}}}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return info.param.name; });

TEST_F(ReverbZoneTest, TheMixFollowsTheListenerFromRoomToRoomThroughTheDoorway) {
    Build({{ReverbPreset::SmallRoom, {0, 0, 0}, kRoom}, {ReverbPreset::StoneCorridor, {9, 0, 0}, kRoom}}, {0, 0, 0});
    std::vector<float> room, corridor;
    // Steps of 1.5 are exact in floating point, so the last stop is exactly 9, the corridor's
    // centre. The boxes overlap from x = 4 to 5, and the stop at 4.5 falls there with 0.25 for
    // each.
    for (float x = 0.0f; x <= 9.0f; x += 1.5f) {
        listener_->SetPosition({x, 0.0f, 0.0f});
        Frames(1);
        room.push_back(Mix().weight(ReverbPreset::SmallRoom));
        corridor.push_back(Mix().weight(ReverbPreset::StoneCorridor));
        EXPECT_LE(Mix().wet(), 1.0f + 1e-5f);
    }
    EXPECT_FLOAT_EQ(room.front(), 1.0f);
    EXPECT_FLOAT_EQ(corridor.back(), 1.0f);
    // On the way over, the room's share may never rise and the corridor's may never fall; a jump
    // back would be heard as a flutter in the doorway.
    for (std::size_t i = 1; i < room.size(); ++i) {
        EXPECT_LE(room[i], room[i - 1]) << "step " << i;
        EXPECT_GE(corridor[i], corridor[i - 1]) << "step " << i;
    }
}

TEST_F(ReverbZoneTest, ADisabledZoneOrNoListenerLeavesTheSoundDry) {
    Build({{ReverbPreset::Hall, {0, 0, 0}, kRoom}}, {0, 0, 0});
    Frames(1);
    // Shows that the zone is heard at first, since a dry result below would otherwise prove
    // nothing.
    ASSERT_FLOAT_EQ(Mix().wet(), 1.0f);

    zones_[0]->enabled = false;
    Frames(1);
    EXPECT_FLOAT_EQ(Mix().wet(), 0.0f);

    // The zone is switched on again first, so that the missing listener is the only reason for the
    // dry result.
    zones_[0]->enabled = true;
    listener_->gameObject().SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(Mix().wet(), 0.0f);
}

}  // namespace
