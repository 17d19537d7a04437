// What the OpenAL output makes heard, rendered through the loopback device and measured per channel.

#include "engine/audio/openal/AudioOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ReverbZone.h"
#include "engine/audio/openal/AudioDevice.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec3;

constexpr int kSampleRate = 44100;
// Mean sample magnitudes: OpenAL Soft dithers 16-bit output, so silence measures a fraction of one step;
// the tone heard measures hundreds to thousands.
constexpr double kSilence = 2.0;
constexpr double kHeard = 100.0;

engine::AudioClipPtr Tone(float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] =
            static_cast<std::int16_t>(12000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kSampleRate));
    }
    return std::make_shared<engine::AudioClip>("tone", 1, kSampleRate, std::move(samples));
}

struct Loudness {
    double left = 0.0;
    double right = 0.0;
};

class AudioOutputTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        device_ = engine::AudioDevice::OpenLoopback(kSampleRate);
        ASSERT_TRUE(device_) << "OpenAL Soft's loopback device is not available";
        output_ = std::make_unique<engine::AudioOutput>(*device_);
    }

    void TearDown() override {
        engine::AudioListener::pause = false;
        engine::AudioListener::volume = 1.0f;
        EngineFixture::TearDown();
        output_.reset();
    }

    // A listener on the main camera at the origin looking along +z, and a looping tone at `position`.
    engine::AudioSource& SceneWithToneAt(Vec3 position) {
        engine::AudioSource* source = nullptr;
        Load([&](engine::Scene& scene) {
            auto& camera = scene.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            camera.AddComponent<engine::AudioListener>();
            auto& speaker = scene.CreateObject("Speaker");
            speaker.transform().SetPosition(position);
            source = &speaker.AddComponent<engine::AudioSource>();
            source->clip = Tone(2.0f);
            source->loop = true;
            source->spatialBlend = 1.0f;
        });
        return *source;
    }

    // One frame of the game, the output following it, then 0.1 s of sound rendered and measured. The
    // first 20 ms are left out: OpenAL ramps gain changes and stops over a few milliseconds to avoid
    // clicks.
    Loudness FrameAndListen() {
        Frames(1);
        output_->Update(&scene());
        std::vector<std::int16_t> settle(2 * kSampleRate / 50);
        device_->Render(settle);
        std::vector<std::int16_t> samples(2 * kSampleRate / 10);
        device_->Render(samples);
        Loudness loudness;
        for (std::size_t i = 0; i < samples.size(); i += 2) {
            loudness.left += std::abs(samples[i]);
            loudness.right += std::abs(samples[i + 1]);
        }
        const auto frames = static_cast<double>(samples.size() / 2);
        return {loudness.left / frames, loudness.right / frames};
    }

    std::unique_ptr<engine::AudioDevice> device_;
    std::unique_ptr<engine::AudioOutput> output_;
};

TEST_F(AudioOutputTest, SourceIsHeardOnTheSideItStandsOn) {
    struct Case {
        const char* name;
        Vec3 position;
        bool rightLouder;
    };
    const Case cases[] = {{"to the right", {3, 0, 0}, true}, {"to the left", {-3, 0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWithToneAt(c.position);
        const Loudness heard = FrameAndListen();
        const double louder = c.rightLouder ? heard.right : heard.left;
        const double quieter = c.rightLouder ? heard.left : heard.right;
        EXPECT_GT(louder, kHeard);
        EXPECT_GT(louder, 2.0 * quieter);
    }
}

TEST_F(AudioOutputTest, TurningTheListenerSwapsTheSides) {
    SceneWithToneAt({3, 0, 0});
    engine::Camera::main()->transform().SetEulerAngles({0, 180, 0});  // now facing -z: +x is on the left
    const Loudness heard = FrameAndListen();
    EXPECT_GT(heard.left, 2.0 * heard.right);
}

TEST_F(AudioOutputTest, PausedOrMutedListenerRendersSilenceAndResumes) {
    struct Case {
        const char* name;
        bool pause;
        float volume;
    };
    const Case cases[] = {
        {"paused", true, 1.0f}, {"volume below zero", false, -0.5f}, {"volume zero", false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneWithToneAt({0, 0, 2});
        const Loudness before = FrameAndListen();
        ASSERT_GT(before.left, kHeard);

        engine::AudioListener::pause = c.pause;
        engine::AudioListener::volume = c.volume;
        const Loudness during = FrameAndListen();
        EXPECT_LT(during.left, kSilence);
        EXPECT_LT(during.right, kSilence);

        engine::AudioListener::pause = false;
        engine::AudioListener::volume = 1.0f;
        const Loudness after = FrameAndListen();
        EXPECT_GT(after.left, kHeard);
    }
}

TEST_F(AudioOutputTest, StoppedSourceAndDestroyedSourceFallSilent) {
    engine::AudioSource& source = SceneWithToneAt({0, 0, 2});
    ASSERT_GT(FrameAndListen().left, kHeard);
    source.Stop();
    EXPECT_LT(FrameAndListen().left, kSilence);

    source.Play();
    ASSERT_GT(FrameAndListen().left, kHeard);
    scene().Destroy(source.gameObject());
    Frames(1);  // the destroy happens at the end of this frame
    EXPECT_LT(FrameAndListen().left, kSilence);
}

TEST_F(AudioOutputTest, ShortClipPlaysAndPlaysAgainAfterItEnded) {
    engine::AudioSource& source = SceneWithToneAt({0, 0, 2});
    source.Stop();
    source.loop = false;
    source.clip = Tone(0.06f);
    ASSERT_LT(FrameAndListen().left, kSilence);

    source.Play();
    EXPECT_GT(FrameAndListen().left, kHeard / 4);  // 0.04 s of the clip in the 0.1 s heard
    Frames(5);                                     // the state plays out too
    ASSERT_FALSE(source.isPlaying());
    EXPECT_LT(FrameAndListen().left, kSilence);

    source.Play();
    EXPECT_GT(FrameAndListen().left, kHeard / 4);
    // Played out by the device while the state, a frame behind, still plays: Play restarts it.
    source.Play();
    EXPECT_GT(FrameAndListen().left, kHeard / 4);
}

TEST_F(AudioOutputTest, OneShotPlaysOverASilentSourceUntilItEnds) {
    engine::AudioSource& source = SceneWithToneAt({0, 0, 2});
    source.Stop();
    source.loop = false;
    ASSERT_LT(FrameAndListen().left, kSilence);

    source.PlayOneShot(Tone(0.1f));
    EXPECT_GT(FrameAndListen().left, kHeard);    // heard from 0.02 s to 0.12 s: the shot until its end
    EXPECT_LT(FrameAndListen().left, kSilence);  // 0.14 s on: over
}

}  // namespace

// A short burst near the listener: after it has played out, a listener standing in a hall still hears
// the room ring, and one outside every zone hears nothing. Both sounds go to the same output.
TEST_F(AudioOutputTest, AHallRingsOnAfterASoundEndsAndOutsideEveryZoneItStopsDead) {
    for (const bool inHall : {false, true}) {
        SCOPED_TRACE(inHall ? "in a hall" : "outside every zone");
        Load([&](engine::Scene& scene) {
            auto& camera = scene.CreateObject("Main Camera");
            camera.AddComponent<engine::AudioListener>();
            auto& speaker = scene.CreateObject("Speaker");
            speaker.transform().SetPosition({0, 0, 2});
            auto& source = speaker.AddComponent<engine::AudioSource>();
            source.clip = Tone(0.1f);
            source.spatialBlend = 1.0f;
            auto& hall = scene.CreateObject("Hall");
            auto& zone = hall.AddComponent<engine::ReverbZone>();
            zone.preset = engine::ReverbPreset::Hall;
            zone.size = Vec3(40.0f);
            hall.SetActive(inHall);
        });
        Frames(1);
        output_->Update(&scene());
        std::vector<std::int16_t> burst(2 * kSampleRate * 15 / 100);
        device_->Render(burst);
        std::vector<std::int16_t> after(2 * kSampleRate * 3 / 10);
        device_->Render(after);
        double tail = 0.0;
        for (std::int16_t sample : after) tail += std::abs(sample);
        tail /= static_cast<double>(after.size());
        if (inHall) {
            EXPECT_GT(tail, kHeard);
        } else {
            EXPECT_LT(tail, kSilence);
        }
        engine_.scenes().UnloadCurrent();
        output_->Update(nullptr);
    }
}
