// The player's footsteps through the real engine and physics: a body walked over tagged floors, steps
// counted from the one-shots of its footstep source.

#include "player/Footsteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <fstream>

#include "app/catalog/AllTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/SceneLoader.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/ValueCodec.h"
#include "tests/player/PlayerFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vec3;
using testing_support::AddBox;

// A silent clip whose name tells which table entry a step came from.
engine::AudioClipPtr Named(const std::string& name) {
    return std::make_shared<engine::AudioClip>(name, 1, 1000, std::vector<std::int16_t>(1000));
}

// The body's centre when its feet stand on a floor whose top is at height 0 (the rig's capsule is 2 high).
constexpr Vec3 kStanding{0.0f, 1.02f, 0.0f};

class FootstepsTest : public testing_support::PlayerFixture {
protected:
    game::Footsteps* steps = nullptr;
    engine::AudioSource* source = nullptr;
    std::vector<std::string> clipsPlayed;
    std::vector<float> volumesPlayed;
    std::vector<float> pitchesPlayed;  // the source's pitch as each step started

    // The rig standing at `body` over a floor tagged `floorTag`, with footsteps on the body.
    void Build(Vec3 body, const std::string& floorTag, float stride = 2.5f) {
        BuildWith(body, [&](engine::Scene& s) {
            auto& floor = s.CreateObject("Floor");
            floor.tag = floorTag;
            floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
            AddBox(floor, Vec3(200.0f, 1.0f, 200.0f));
            auto& sound = s.CreateObject("Footstep Sound", &rig.body->transform());
            source = &sound.AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            steps = &rig.body->AddComponent<game::Footsteps>();
            steps->source = *source;
            steps->strideLength = stride;
            steps->surfaces["Stone"] = {Named("stone 1"), Named("stone 2")};
            steps->surfaces["Carpet"] = {};
            steps->defaultClips = {Named("default")};
        });
    }

    // Moves the body `perFrame` along +z before each of `frames` frames, noting the clip and volume of
    // every step started, and the source's pitch at the time.
    void Walk(int frames, float perFrame) {
        for (int i = 0; i < frames; ++i) {
            engine::Transform& body = rig.body->transform();
            body.SetPosition(body.position() + Vec3(0.0f, 0.0f, perFrame));
            const int before = source->oneShotsStarted();
            Frames(1);
            const auto& shots = source->oneShots();
            for (int shot = before; shot < source->oneShotsStarted(); ++shot) {
                const auto& started = shots[shots.size() - static_cast<std::size_t>(source->oneShotsStarted() - shot)];
                clipsPlayed.push_back(started.clip->name());
                volumesPlayed.push_back(started.volumeScale);
                pitchesPlayed.push_back(source->pitch);
            }
        }
    }
};

struct StrideCase {
    const char* name;
    float stride;
    int frames;
    float perFrame;
    int expectedSteps;
};

class FootstepsStrideTest : public FootstepsTest, public ::testing::WithParamInterface<StrideCase> {};

TEST_P(FootstepsStrideTest, OneStepForEachStrideWalked) {
    const StrideCase& c = GetParam();
    Build(kStanding, "Untagged", c.stride);
    Walk(c.frames, c.perFrame);
    EXPECT_EQ(steps->stepsTaken(), c.expectedSteps);
    EXPECT_EQ(source->oneShotsStarted(), c.expectedSteps);
    EXPECT_NEAR(steps->walked, c.frames * std::abs(c.perFrame) - c.expectedSteps * c.stride, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Strides, FootstepsStrideTest,
    ::testing::Values(StrideCase{"TenUnitsAtStrideTwoAndAHalf", 2.5f, 100, 0.1f, 4},
                      StrideCase{"TenUnitsAtStrideThree", 3.0f, 100, 0.1f, 3},
                      StrideCase{"ShortOfTheFirstStride", 2.5f, 24, 0.1f, 0},
                      StrideCase{"BackwardsCountsToo", 2.0f, 50, -0.1f, 2},
                      StrideCase{"StandingStill", 2.5f, 120, 0.0f, 0}),
    [](const ::testing::TestParamInfo<StrideCase>& info) { return info.param.name; });

TEST_F(FootstepsTest, TheGroundsTagPicksTheClipsAndAnyOtherGroundTheDefault) {
    struct Case {
        const char* floorTag;
        std::vector<std::string> allowed;
    };
    const Case cases[] = {{"Stone", {"stone 1", "stone 2"}},
                          {"Untagged", {"default"}},
                          {"Carpet", {"default"}}};  // a surface listed without clips
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floorTag);
        clipsPlayed.clear();
        Build(kStanding, c.floorTag, 1.0f);
        Walk(100, 0.1f);
        ASSERT_EQ(clipsPlayed.size(), 10u);
        for (const std::string& clip : clipsPlayed)
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), clip), c.allowed.end()) << clip;
        if (c.allowed.size() > 1) {  // picked at random, not always the first
            EXPECT_NE(std::find(clipsPlayed.begin(), clipsPlayed.end(), c.allowed[1]), clipsPlayed.end());
        }
        engine_.scenes().UnloadCurrent();
    }
}

TEST_F(FootstepsTest, StepsVarySlightlyInVolumeAndPitch) {
    Build(kStanding, "Untagged", 0.45f);
    steps->volume = 0.5f;
    Walk(40, 0.1f);
    ASSERT_EQ(volumesPlayed.size(), 8u);
    for (float v : volumesPlayed) EXPECT_NEAR(v, 0.5f, 0.5f * steps->volumeVariation + 1e-6f);
    for (float p : pitchesPlayed) EXPECT_NEAR(p, 1.0f, steps->pitchVariation + 1e-6f);
    EXPECT_GT(*std::max_element(volumesPlayed.begin(), volumesPlayed.end()),
              *std::min_element(volumesPlayed.begin(), volumesPlayed.end()));
    EXPECT_GT(*std::max_element(pitchesPlayed.begin(), pitchesPlayed.end()),
              *std::min_element(pitchesPlayed.begin(), pitchesPlayed.end()));
}

TEST_F(FootstepsTest, NoStepsWhileClimbingOrWithNoGroundUnderTheFeet) {
    struct Case {
        const char* name;
        Vec3 body;
        bool climbing;
    };
    const Case cases[] = {{"climbing", kStanding, true}, {"airborne", kStanding + Vec3(0.0f, 3.0f, 0.0f), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.body, "Untagged");
        rig.controller->climbing = c.climbing;
        Walk(100, 0.1f);
        EXPECT_EQ(steps->stepsTaken(), 0);
        EXPECT_EQ(source->oneShotsStarted(), 0);
        engine_.scenes().UnloadCurrent();
    }
}

// Hiding deactivates the body; the place it comes out at is a move, not a walk, however far it is.
TEST_F(FootstepsTest, NoStepsWhileHiddenNorForTheWayOutOfTheHidingPlace) {
    Build(kStanding, "Untagged");
    Walk(30, 0.1f);
    ASSERT_EQ(steps->stepsTaken(), 1);

    rig.player->Hide();
    Walk(60, 0.1f);  // the body is inactive: nothing moves it through the footsteps
    rig.body->transform().SetPosition(kStanding + Vec3(8.0f, 0.0f, 2.0f));
    rig.player->UnHide();
    Frames(30);
    EXPECT_EQ(steps->stepsTaken(), 1);

    // Walking on from the way out counts again, from where the body came out.
    Walk(30, 0.1f);
    EXPECT_EQ(steps->stepsTaken(), 2);
}

// The clip tables as a scene file gives them: paths inside the content folder, read into shared clips;
// a path that does not load names the table entry it sits in.
class FootstepsFileTest : public testing_support::EngineFixture {
protected:
    FootstepsFileTest() {
        std::filesystem::create_directories(content.path() / "sounds");
        for (const char* name : {"sounds/stone.wav", "sounds/wood.wav"}) {
            std::ofstream(content.path() / name, std::ios::binary) << Wav();
        }
        engine::SetContentRoot(content.path());
    }
    ~FootstepsFileTest() override {
        engine::SetContentRoot({});
        engine::AudioClip::ClearCache();
    }
    // A mono 16-bit WAV of 100 silent samples at 1000 Hz.
    static std::string Wav() {
        auto u32 = [](std::uint32_t v) {
            return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                               static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
        };
        const std::string data(200, '\0');
        const std::string format = u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(1000) + u32(2000) +
                                   std::string("\x02\x00\x10\x00", 4);
        const std::string body = "WAVEfmt " + format + "data" + u32(200) + data;
        return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
    }
    engine::SceneLoader::Build Build(const std::string& fields) {
        const std::string text = R"({"objects": [{"name": "Player", "components": [
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "Footsteps", "source": "Player#AudioSource", )" + fields + "}]}]}";
        return engine::SceneLoader(nightwake::RegisteredTypes()).BuildJson(engine::Json::parse(text), "level.json", 1);
    }
    testing_support::TempFolder content;
};

TEST_F(FootstepsFileTest, TheClipTablesLoadFromTheSceneFile) {
    auto build = Build(R"("surfaces": {"Stone": ["sounds/stone.wav", null]}, "defaultClips": ["sounds/wood.wav"])");
    for (const auto& problem : build.problems) ADD_FAILURE() << problem.ToString();
    ASSERT_TRUE(build.scene);
    engine_.scenes().Activate(std::move(build.scene));
    const auto* steps = scene().Find("Player")->GetComponent<game::Footsteps>();
    ASSERT_EQ(steps->surfaces.at("Stone").size(), 2u);
    EXPECT_EQ(steps->surfaces.at("Stone")[0]->name(), "sounds/stone.wav");
    EXPECT_EQ(steps->surfaces.at("Stone")[1], nullptr);
    ASSERT_EQ(steps->defaultClips.size(), 1u);
    EXPECT_EQ(steps->defaultClips[0]->name(), "sounds/wood.wav");
}

TEST_F(FootstepsFileTest, ABadClipPathNamesItsPlaceInTheTable) {
    struct Case {
        const char* fields;
        const char* problem;
    };
    const Case cases[] = {
        {R"("surfaces": {"Stone": ["sounds/stone.wav", "sounds/missing.wav"]})",
         "level.json: Player: Footsteps.surfaces: Stone: [1]: "},
        {R"("defaultClips": ["../outside.wav"])", "level.json: Player: Footsteps.defaultClips: [0]: "},
        {R"("defaultClips": [3])", "expected a path inside the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto build = Build(c.fields);
        ASSERT_EQ(build.problems.size(), 1u);
        EXPECT_THAT(build.problems[0].ToString(), ::testing::HasSubstr(c.problem));
    }
}

}  // namespace
