// Playback state of sound sources as the frame loop advances it.

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioListener;
using engine::AudioSource;

// Fifty frames make one second, which is the sum behind the step counts below.
constexpr float kStep = 0.02f;

// A silent mono clip of `seconds` at 100 sample frames per second.
AudioClipPtr Clip(float seconds) {
    // The cast cuts off the fraction, so adding a half rounds to the nearest frame and a product
    // just under a whole number does not lose one.
    const auto frames = static_cast<std::size_t>(seconds * 100.0f + 0.5f);
    return std::make_shared<const AudioClip>("test", 1, 100, std::vector<std::int16_t>(frames, 0));
}

class AudioSourceTest : public testing_support::EngineFixture {
protected:
    // Volume and pause are static and apply to all sources, so each test sets them to known values
    // first.
    void SetUp() override {
        AudioListener::volume = 1.0f;
        AudioListener::pause = false;
    }
    // A failed ASSERT leaves a test early, perhaps with the listener still paused; this lifts the
    // pause before the engine is taken down.
    void TearDown() override {
        AudioListener::pause = false;
        EngineFixture::TearDown();
    }

    // Loads a scene with one source and returns a reference to the component, which the scene
    // owns. The fields are set inside the load callback so that they are in place when play on
    // awake takes effect: with the default arguments the source is already playing on return.
    AudioSource& AddSource(AudioClipPtr clip, bool playOnAwake = true, bool loop = false) {
        AudioSource* created = nullptr;
        Load([&](engine::Scene& s) {
            created = &s.CreateObject("Sound").AddComponent<AudioSource>();
            created->clip = std::move(clip);
            created->playOnAwake = playOnAwake;
            created->loop = loop;
        });
        return *created;
    }
    void Steps(int count) { Frames(count, kStep); }
};

TEST_F(AudioSourceTest, PositionAdvancesWithSceneTimeTimesPitch) {
    struct Case {
        float pitch;
        float expected;  // after 25 frames of 0.02 s
    };
    // 25 frames are 0.5 s of scene time, so pitch 2 moves the position by 1.0 s. The 4 s clip is
    // long enough that no case reaches its end.
    for (const Case& c : {Case{1.0f, 0.5f}, Case{0.5f, 0.25f}, Case{2.0f, 1.0f}}) {
        AudioSource& source = AddSource(Clip(4.0f));
        source.pitch = c.pitch;
        ASSERT_TRUE(source.isPlaying());
        Steps(25);
        EXPECT_NEAR(source.time(), c.expected, 1e-4f) << "pitch " << c.pitch;
        EXPECT_TRUE(source.isPlaying());
    }
}

TEST_F(AudioSourceTest, ClipStopsInTheFrameItsEndIsReached) {
    AudioSource& source = AddSource(Clip(1.0f));
    // 49 * 0.02 = 0.98 s, one frame short of the end.
    Steps(49);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.98f, 1e-4f);
    Steps(1);
    EXPECT_FALSE(source.isPlaying());
    // Reaching the end puts the position back to 0 instead of leaving it at the clip's length.
    EXPECT_EQ(source.time(), 0.0f);
    Steps(10);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopingClipWrapsAround) {
    AudioSource& source = AddSource(Clip(1.0f), true, true);
    // 50 frames are exactly one clip length, so the position is back at the start; ten more bring
    // it to 0.2 s.
    Steps(50);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0f, 1e-4f);
    Steps(10);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    AudioSource& source = AddSource(Clip(2.0f));
    Steps(10);
    source.PlayOneShot(Clip(1.0f));
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // 30 frames are 0.6 s. The one-shot, 1 s long, moves on by that much and is still listed,
    // while the main clip stays at the 0.2 s it had before the pause.
    Steps(30);
    EXPECT_NEAR(source.time(), 0.2f, 1e-4f);
    ASSERT_EQ(source.oneShots().size(), 1u);
    EXPECT_NEAR(source.oneShots()[0].time, 0.6, 1e-4) << "one-shots are not held by Pause";
    source.UnPause();
    Steps(5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySourceAndItsOneShots) {
    AudioSource* first = nullptr;
    AudioSource* second = nullptr;
    Load([&](engine::Scene& s) {
        first = &s.CreateObject("A").AddComponent<AudioSource>();
        second = &s.CreateObject("B").AddComponent<AudioSource>();
        // Both sources share one clip, which works because the position is kept in the source and
        // not in the clip.
        first->clip = second->clip = Clip(2.0f);
    });
    second->PlayOneShot(Clip(0.5f));
    Steps(5);
    AudioListener::pause = true;
    // This is 1 s, longer than the whole one-shot, which would be gone from the list if the
    // listener's pause did not hold it.
    Steps(50);
    for (const AudioSource* source : {first, second}) {
        EXPECT_TRUE(source->isPlaying()) << "the state is kept";
        EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    }
    ASSERT_EQ(second->oneShots().size(), 1u);
    EXPECT_NEAR(second->oneShots()[0].time, 0.1, 1e-4);
    AudioListener::pause = false;
    Steps(5);
    EXPECT_NEAR(first->time(), 0.2f, 1e-4f);
    EXPECT_NEAR(second->oneShots()[0].time, 0.2, 1e-4);
}

TEST_F(AudioSourceTest, VolumeIsClampedToTheUnitRange) {
    AudioSource& source = AddSource(Clip(1.0f));
    // Only the first pair names its type; the other rows take it from there. The limits 0 and 1
    // are kept as they are, and 1.7 comes back as 1.
    for (auto [set, expected] :
         {std::pair{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f}}) {
        source.SetVolume(set);
        EXPECT_EQ(source.volume(), expected) << "set " << set;
    }
}

TEST_F(AudioSourceTest, PlayStartsWhereThePositionWasSetElseFromTheBeginning) {
    AudioSource& source = AddSource(Clip(5.0f), false);
    // A position set while stopped is where Play begins: 3.0 s plus five frames of 0.02 s gives
    // 3.1 s.
    source.SetTime(3.0f);
    source.Play();
    Steps(5);
    EXPECT_NEAR(source.time(), 3.1f, 1e-4f);

    // A position reached by playing does not count as one that was set, so this goes back to 0
    // instead of staying at 3.1 s.
    source.Play();  // a restart while playing
    EXPECT_EQ(source.time(), 0.0f);

    source.Stop();
    source.SetTime(9.0f);  // past the end: clamped to the length
    EXPECT_EQ(source.time(), 5.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    // The main clip does not play on awake, so isPlaying can show that a one-shot leaves it
    // stopped.
    AudioSource& source = AddSource(Clip(2.0f), false);
    source.PlayOneShot(Clip(0.5f));
    Steps(10);
    source.PlayOneShot(Clip(0.5f), 0.5f);
    EXPECT_FALSE(source.isPlaying()) << "one-shots leave the main clip alone";
    ASSERT_EQ(source.oneShots().size(), 2u);
    EXPECT_EQ(source.oneShots()[1].volumeScale, 0.5f);
    // That makes 25 frames for the first one-shot, which is removed. The second has had 15, or 0.3
    // s, and moves up to index 0.
    Steps(15);  // the first has played 0.5 s
    ASSERT_EQ(source.oneShots().size(), 1u);
    EXPECT_NEAR(source.oneShots()[0].time, 0.3, 1e-4);
    Steps(10);
    EXPECT_TRUE(source.oneShots().empty());
    // This counts one-shots that were begun, so it stays at 2 after both have left the list.
    EXPECT_EQ(source.oneShotsStarted(), 2);
}

TEST_F(AudioSourceTest, StopEndsClipAndOneShots) {
    AudioSource& source = AddSource(Clip(2.0f));
    source.PlayOneShot(Clip(1.0f));
    Steps(5);
    // Unlike Pause, Stop also drops the one-shots and gives up the position.
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(source.oneShots().empty());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
    AudioSource& source = AddSource(Clip(2.0f));
    Steps(5);
    // Switching the component off acts at once, without waiting for a frame, and so does switching
    // it on again below.
    source.enabled = false;
    EXPECT_FALSE(source.isPlaying());
    Steps(5);
    EXPECT_EQ(source.time(), 0.0f);
    source.enabled = true;
    EXPECT_TRUE(source.isPlaying());
    ASSERT_NE(scene().FindSystem<engine::AudioSystem>(), nullptr);
    // Enabling again must not list the source a second time, or the system would advance it twice
    // a frame.
    EXPECT_EQ(scene().FindSystem<engine::AudioSystem>()->sources().size(), 1u);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
    // Play on awake is left on, so the automatic start has to cope with a missing clip as well as
    // the two calls below.
    AudioSource& source = AddSource(nullptr);
    source.Play();
    source.PlayOneShot(nullptr);
    Steps(3);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.oneShots().empty());
}

}  // namespace
