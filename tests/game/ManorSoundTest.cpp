// How the shipped manor sounds: every source of the four scenes has a clip, the monster and the scares
// play their own clips and are captioned, each floor's footsteps match its surface, each room has its
// reverb (cross-fading at the doorways), and the caption switches of the menu and the pause panel.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CaptionSetting.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipAsset.h"
#include "engine/audio/ReverbZone.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/Footsteps.h"
#include "tests/game/ManorFixture.h"
#include "ui/CaptionDisplay.h"
#include "ui/SoundCaption.h"

namespace {

using engine::AudioSource;
using engine::ReverbPreset;
using engine::Vec3;
using manor_test::kGame;
using manor_test::kMenu;
using manor_test::ManorFixture;

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name + "/" + path;
    }
    return path;
}

class ManorSoundTest : public ManorFixture {
protected:
    std::string ClipOf(const std::string& path) { return engine::ClipAssetPath(Get<AudioSource>(path).clip); }

    // Every sound source of the current scene, active or not, with its object's path.
    std::vector<std::pair<std::string, AudioSource*>> Sources() {
        std::vector<std::pair<std::string, AudioSource*>> found;
        for (const auto& object : scene().objects()) {
            std::vector<AudioSource*> sources;
            object->GetComponents(sources);
            for (AudioSource* source : sources) found.push_back({PathOf(*object), source});
        }
        return found;
    }
};

TEST_F(ManorSoundTest, EverySourceOfTheFourScenesHasAClip) {
    for (int index = 0; index < 4; ++index) {
        Open(index);
        Run(0.1f);
        int sources = 0;
        for (const auto& [path, source] : Sources()) {
            ++sources;
            // The footsteps play their clips as one-shots through a source of its own.
            if (path == "Player Rig/Player/Footstep Sound") continue;
            EXPECT_TRUE(source->clip) << "scene " << index << ": " << path << " has no clip";
        }
        EXPECT_GT(sources, 0) << "scene " << index;
    }
}

TEST_F(ManorSoundTest, TheMonsterAndTheScaresPlayTheirOwnClipsAndAreCaptioned) {
    Open(kGame);
    Run(0.1f);
    struct Case {
        const char* path;
        const char* clip;
    };
    for (const Case& c : {Case{"Monster/Kill", "sounds/kill.wav"}, Case{"Monster/Kill 2", "sounds/door_bang.wav"},
                          Case{"Monster/Crawling", "sounds/crawling.wav"},
                          Case{"Monster/Breathing", "sounds/breathing.wav"},
                          Case{"Monster/Alerted", "sounds/scream.wav"},
                          Case{"Monster/Chasing", "sounds/chase_loop.wav"},
                          Case{"Corridor/Crawl Scare/Figure/Crawling", "sounds/crawling.wav"},
                          Case{"Corridor/Gate Crash/Crash", "sounds/gate_crash.wav"},
                          Case{"Corridor/Gate Crash/Chains", "sounds/chains.wav"},
                          Case{"Attic/Big Monster/Scream", "sounds/scream.wav"},
                          Case{"Courtyard/Gargoyle/Grind", "sounds/gargoyle_grind.wav"},
                          Case{"Prison Block/Cell Door/Bang", "sounds/prisoner_bang.wav"},
                          Case{"Entrance Hall/Front Door/Creak", "sounds/door_creak.wav"},
                          Case{"Dining Room/Bottle", "sounds/impact_glass.wav"},
                          Case{"Kitchen/Radio", "sounds/radio.wav"}}) {
        EXPECT_EQ(ClipOf(c.path), c.clip) << c.path;
    }
    // Whatever the monster or a scare can make heard is captioned.
    for (const auto& [path, source] : Sources()) {
        const bool scare = path.starts_with("Monster/") || path.starts_with("Corridor/Crawl Scare/") ||
                           path.starts_with("Corridor/Gate Crash/") || path.starts_with("Attic/Big Monster/");
        if (!scare) continue;
        const auto* caption = source->gameObject().GetComponent<game::SoundCaption>();
        EXPECT_TRUE(caption && !caption->key().empty()) << path << " is not captioned";
    }
    // The monster's breathing is still a fifth as loud three rooms (twenty units) away, and the chase
    // plays as music wherever the player is.
    const AudioSource& breathing = Get<AudioSource>("Monster/Breathing");
    EXPECT_GE(breathing.minDistance / 20.0f, 0.15f);
    EXPECT_GE(breathing.maxDistance, 20.0f);
    EXPECT_LT(Get<AudioSource>("Monster/Chasing").spatialBlend, 0.5f);
}

// The footsteps read the collider the ray under the body meets: a few strides on each kind of floor.
TEST_F(ManorSoundTest, TheFootstepsOfEachFloorAreOfItsSurface) {
    EnterGame();
    auto& footsteps = Get<game::Footsteps>(manor_test::kBody);
    const AudioSource& stepSound = Get<AudioSource>("Player Rig/Player/Footstep Sound");
    struct Case {
        const char* room;
        Vec3 feet;
        float yaw;
        const char* surface;
    };
    for (const Case& c : {Case{"bedroom", {-64.0f, 0.0f, -34.0f}, 90.0f, "wood"},
                          Case{"corridor", {-55.0f, 0.0f, -30.0f}, 0.0f, "stone"},
                          Case{"guest wing runner", {-64.0f, 0.0f, 8.0f}, 0.0f, "carpet"},
                          Case{"guest wing beside the runner", {-60.0f, 0.0f, 8.0f}, 0.0f, "wood"},
                          Case{"entrance hall", {-20.0f, 0.0f, -34.0f}, 0.0f, "stone"},
                          Case{"kitchen", {0.0f, 0.0f, -36.0f}, 0.0f, "stone"},
                          Case{"courtyard", {-40.0f, 0.0f, 20.0f}, 0.0f, "dirt"},
                          Case{"library runner", {-26.0f, 0.0f, 44.0f}, 0.0f, "carpet"},
                          Case{"study", {0.0f, 0.0f, 48.0f}, 0.0f, "wood"},
                          Case{"chapel", {-55.0f, 0.0f, 44.0f}, 0.0f, "stone"},
                          Case{"basement", {20.0f, -4.5f, -6.0f}, 0.0f, "stone"},
                          Case{"attic", {0.0f, 6.0f, 0.0f}, 0.0f, "wood"}}) {
        Stand(c.feet, c.yaw);
        const int before = footsteps.stepsTaken();
        SetAxis("Vertical", 1.0f);
        const bool stepped = RunUntil([&] { return footsteps.stepsTaken() > before; }, 3.0f);
        ReleaseAxes();
        ASSERT_TRUE(stepped) << c.room << ": no step";
        ASSERT_FALSE(stepSound.oneShots().empty()) << c.room;
        EXPECT_THAT(engine::ClipAssetPath(stepSound.oneShots().back().clip),
                    ::testing::HasSubstr(std::string("step_") + c.surface))
            << c.room;
    }
}

TEST_F(ManorSoundTest, EachRoomHasItsReverbAndNeighboursCrossFadeInTheDoorway) {
    Open(kGame);
    Run(0.1f);
    const auto& audio = scene().System<engine::AudioSystem>();
    struct Case {
        const char* place;
        Vec3 feet;
        std::vector<std::pair<ReverbPreset, float>> shares;  // the rest of the presets have none
    };
    const std::vector<Case> cases = {
        {"bedroom", {-64.0f, 0.0f, -34.0f}, {{ReverbPreset::SmallRoom, 1.0f}}},
        {"corridor", {-55.0f, 0.0f, -20.0f}, {{ReverbPreset::StoneCorridor, 1.0f}}},
        {"entrance hall", {-17.5f, 0.0f, -30.0f}, {{ReverbPreset::Hall, 1.0f}}},
        {"chapel", {-55.0f, 0.0f, 55.0f}, {{ReverbPreset::Hall, 1.0f}}},
        {"basement", {14.0f, -4.5f, -25.0f}, {{ReverbPreset::Cellar, 1.0f}}},
        {"courtyard, open air", {-35.0f, 0.0f, 15.0f}, {}},
        {"bedroom doorway", {-58.0f, 0.0f, -34.0f},
         {{ReverbPreset::SmallRoom, 0.5f}, {ReverbPreset::StoneCorridor, 0.5f}}},
    };
    for (const Case& c : cases) {
        Stand(c.feet);
        for (int preset = 0; preset < engine::kReverbPresetCount; ++preset) {
            float expected = 0.0f;
            for (const auto& [which, share] : c.shares) {
                if (static_cast<int>(which) == preset) expected = share;
            }
            EXPECT_NEAR(audio.reverbMix().weights[preset], expected, 0.05f) << c.place << ", preset " << preset;
        }
    }
}

// Captions are off on a fresh store; the menu's switch turns them on for the game, where the pause
// panel's switch shows them on (without raising its change event) and turns them off again.
TEST_F(ManorSoundTest, TheMenusCaptionSwitchTurnsCaptionsOnForTheGameAndThePausePanelsOff) {
    Open(kMenu);
    Run(0.2f);
    EXPECT_FALSE(Get<engine::Toggle>("Canvas/Captions").isOn()) << "off on a fresh store";
    PressUi("Canvas/Captions");
    EXPECT_TRUE(game::CaptionSetting::On());
    PressUi("Canvas/New Game Group/New Game");
    ASSERT_EQ(SceneIndex(), kGame);

    Run(1.0f);
    EXPECT_EQ(Get<game::CaptionDisplay>("Player Rig/Player UI/Captions").lineCount(), 0)
        << "nothing near the bedroom was heard at the start";
    Run(3.0f);
    Stand({-60.0f, 0.0f, -34.0f}, 90.0f);
    Stand({-55.0f, 0.0f, -2.0f}, 0.0f);  // the crawl scare
    Run(1.0f);
    EXPECT_THAT(Get<engine::Text>("Player Rig/Player UI/Captions").text, ::testing::HasSubstr("[heavy breathing"));

    auto& panelSwitch = Get<engine::Toggle>("Pause Panel/Captions");
    int changes = 0;
    panelSwitch.onValueChanged.AddListener([&](bool) { ++changes; });
    PressUi("Player Rig/Player UI/Pause Button");
    EXPECT_TRUE(panelSwitch.isOn()) << "the panel shows captions on";
    EXPECT_EQ(changes, 0) << "showing the setting raised the change event";
    PressUi("Pause Panel/Captions");
    EXPECT_FALSE(game::CaptionSetting::On());
    EXPECT_EQ(changes, 1);
}

// A setting kept from an earlier launch shows in the menu's switch when the menu starts.
TEST_F(ManorSoundTest, TheMenusCaptionSwitchShowsTheKeptSetting) {
    game::CaptionSetting::Set(true);
    Open(kMenu);
    Run(0.2f);
    auto& menuSwitch = Get<engine::Toggle>("Canvas/Captions");
    EXPECT_TRUE(menuSwitch.isOn());
    EXPECT_TRUE(game::CaptionSetting::On());
    PressUi("Canvas/Captions");
    EXPECT_FALSE(game::CaptionSetting::On());
}

}  // namespace
