// Facing-dependent volume, and flickering lights with the ambient colour they set.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/LightFlicker.h"
#include "ui/TweakSound.h"

namespace {

using engine::Vec3;

// Builds small scenes in the real engine, runs a counted number of frames and compares a sound's
// volume or a light's intensity with values worked out by hand. Each fixture's loader creates the
// object, sets the component's fields and runs one frame, so a test begins with the component
// already started. The fixtures keep raw pointers into the loaded scene; loading again replaces
// that scene and the pointers with it. The ambient colour is global state, so the light fixture
// resets it when a test ends.
class TweakSoundTest : public testing_support::EngineFixture {
protected:
    // A sound at the origin facing +z at volume 0.8, and a listener at `listenerAt`.
    void LoadWithListenerAt(Vec3 listenerAt) {
        // The 0.8 is set before the first frame, so the component finds it as the volume to scale.
        Load([&](engine::Scene& s) {
            listener = &s.CreateObject("Listener").transform();
            listener->SetPosition(listenerAt);
            auto& object = s.CreateObject("Drone");
            sound = &object.AddComponent<engine::AudioSource>();
            sound->SetVolume(0.8f);
            auto& tweak = object.AddComponent<game::TweakSound>();
            tweak.audioSource = sound;
            tweak.listener = listener;
        });
        Frames(1);
    }

    engine::Transform* listener = nullptr;
    engine::AudioSource* sound = nullptr;
};

TEST_F(TweakSoundTest, TheVolumeFollowsTheCosineOfTheFacing) {
    struct Case {
        const char* label;
        Vec3 listenerAt;
        float volume;
    };
    // The expected volume is 0.8 times the cosine between +z and the direction to the listener,
    // and not below zero. At (√3, 0, 1) the distance is 2, the cosine is 1/2 and the volume 0.4.
    // At the origin there is no direction to normalise, so the factor must be 1 by rule.
    const Case cases[] = {
        {"in front", {0, 0, 5}, 0.8f},
        {"at 60 degrees", {std::sqrt(3.0f), 0, 1}, 0.4f},
        {"at right angles", {5, 0, 0}, 0.0f},
        {"behind: silence", {0, 0, -5}, 0.0f},
        {"exactly at the sound: faced, not a number", {0, 0, 0}, 0.8f},
    };
    for (const Case& c : cases) {
        LoadWithListenerAt(c.listenerAt);
        EXPECT_NEAR(sound->volume(), c.volume, 1e-5f) << c.label;
    }
}

// The factor itself keeps its sign: -1 behind the sound, where the volume test expects 0, so the
// cut at zero is made outside this function.
TEST(TweakSoundFactor, NegativeBehindAndOneAtTheSource) {
    EXPECT_FLOAT_EQ(game::TweakSound::FacingFactor({0, 0, 1}, {0, 0, 0}, {0, 0, -3}), -1.0f);
    EXPECT_FLOAT_EQ(game::TweakSound::FacingFactor({0, 0, 1}, {1, 2, 3}, {1, 2, 3}), 1.0f);
}

TEST_F(TweakSoundTest, TheVolumeIsRenewedTenTimesASecondFromWhereTheSoundStarted) {
    LoadWithListenerAt({0, 0, 5});
    listener->SetPosition({5, 0, 0});
    Frames(3);  // 0.05 s: not yet
    EXPECT_NEAR(sound->volume(), 0.8f, 1e-5f);
    // Seven frames at 60 a second are about 0.117 s, just past the 0.1 s period, so the new
    // listener position has been read by now.
    Frames(4);
    EXPECT_NEAR(sound->volume(), 0.0f, 1e-5f);
    // Moving the sound's object changes nothing but its facing: the direction is from where it started.
    listener->SetPosition({0, 0, 5});
    // The listener is at z = 5 and the object now at z = 10. Measured from the object's present
    // place the listener would be behind and the volume 0; from the starting place it is in front,
    // giving 0.8.
    sound->transform().SetPosition({0, 0, 10});
    Frames(7);
    EXPECT_NEAR(sound->volume(), 0.8f, 1e-5f);
}

class LightFlickerTest : public testing_support::EngineFixture {
protected:
    // The render settings are shared by the whole process, so a colour left here would reach later
    // tests.
    ~LightFlickerTest() override { engine::RenderSettings::active() = {}; }

    // The light's 2.0 is the base the range is added to: {-0.5, 1} gives targets from 1.5 to 3.
    // The returned reference belongs to the loaded scene and is good only until the next load.
    game::LightFlicker& LoadFlicker(float smoothing, engine::Vec2 intensityRange) {
        game::LightFlicker* flicker = nullptr;
        Load([&](engine::Scene& s) {
            auto& object = s.CreateObject("Lamp");
            light = &object.AddComponent<engine::Light>();
            light->intensity = 2.0f;
            flicker = &object.AddComponent<game::LightFlicker>();
            flicker->intervalRange = {0.1f, 0.3f};
            flicker->intensityRange = intensityRange;
            flicker->smoothing = smoothing;
            flicker->enabledColour = {0.1f, 0.2f, 0.3f, 1.0f};
            flicker->disabledColour = {0.4f, 0.5f, 0.6f, 1.0f};
        });
        Frames(1);
        return *flicker;
    }

    engine::Light* light = nullptr;
};

TEST_F(LightFlickerTest, SmoothingZeroNeverChangesTheLight) {
    LoadFlicker(0.0f, {-1.0f, 1.0f});
    Frames(120);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);
}

TEST_F(LightFlickerTest, SmoothingOneOrMoreJumpsToEachTargetWithinTheRange) {
    // A smoothing of 3 has to act like 1; a step of three times the gap would shoot past the
    // target.
    for (float smoothing : {1.0f, 3.0f}) {
        game::LightFlicker& flicker = LoadFlicker(smoothing, {-0.5f, 1.0f});
        float previous = light->intensity;
        // The frame's step comes before its sequences, which may draw the next target.
        float targetBefore = flicker.target;
        int changes = 0;
        for (int frame = 0; frame < 180; ++frame) {
            Frames(1);
            EXPECT_FLOAT_EQ(light->intensity, targetBefore) << smoothing;
            targetBefore = flicker.target;
            EXPECT_GE(light->intensity, 1.5f);
            EXPECT_LE(light->intensity, 3.0f);
            changes += light->intensity != previous;
            previous = light->intensity;
        }
        // Over 3 s, intervals of 0.3 s give 10 targets and intervals of 0.1 s give 30. The lower
        // bound is 9 because waits end on whole frames.
        EXPECT_GE(changes, 9) << "new targets every 0.1 to 0.3 s over 3 s";
        EXPECT_LE(changes, 30);
    }
}

TEST_F(LightFlickerTest, AZeroRangeKeepsTheBaseIntensity) {
    LoadFlicker(0.5f, {0.0f, 0.0f});
    Frames(120);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);
}

TEST_F(LightFlickerTest, HalfSmoothingClosesHalfTheGapEachFrame) {
    game::LightFlicker& flicker = LoadFlicker(0.5f, {1.0f, 1.0f});  // the target is always 3
    // Discards the step already taken by the loader's frame, so the gap is exactly 1: half of it
    // gives 2.5, and half of the remaining 0.5 gives 2.75.
    light->intensity = 2.0f;
    flicker.intervalRange = {10.0f, 10.0f};
    Frames(1);
    EXPECT_FLOAT_EQ(light->intensity, 2.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(light->intensity, 2.75f);
}

TEST_F(LightFlickerTest, EnablingAndDisablingSetTheAmbientColour) {
    game::LightFlicker& flicker = LoadFlicker(0.5f, {0.0f, 0.0f});
    EXPECT_EQ(engine::RenderSettings::active().ambientLight, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    // No frame runs between the assignment and the check, so assigning the flag must itself apply
    // the colour.
    flicker.enabled = false;
    EXPECT_EQ(engine::RenderSettings::active().ambientLight, (engine::Color{0.4f, 0.5f, 0.6f, 1.0f}));
    flicker.enabled = true;
    EXPECT_EQ(engine::RenderSettings::active().ambientLight, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

}  // namespace
