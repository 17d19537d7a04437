// A session played in the window (the offscreen driver, SDL events pushed as a player's) and recorded
// replays headless, through `nightwake run`'s own runner, to the same state dump.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/catalog/AllTypes.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/Session.h"
#include "engine/app/headless/HeadlessRun.h"
#include "engine/app/headless/InputRecorder.h"
#include "engine/app/headless/InputScript.h"
#include "engine/app/window/WindowFrames.h"
#include "engine/content/BuildList.h"
#include "engine/content/SceneArgument.h"
#include "engine/content/StateDump.h"
#include "engine/input/Input.h"
#include "engine/input/touch/TouchControl.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/DebugLog.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Motion and the aimed click use the middle of this size, pixel (160, 120).
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Goes to the session and to the recorder alike. The replay takes its seed from the recording, so
// two different values here would make it start from another seed than the played session.
constexpr std::uint64_t kSeed = 4242;

// Fields not set here, such as scancode, modifiers and repeat, stay zero. The type is the first
// field of each SDL event struct, so writing it through event.key sets it for the whole union.
SDL_Event Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.sym = key;
    return event;
}

// The pointer stays at the middle while xrel and yrel carry the movement, so a turn can only come
// from the deltas.
SDL_Event Motion(int dx, int dy) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = kWidth / 2;
    event.motion.y = kHeight / 2;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives touch positions as fractions of the window, not pixels: (0.15, 0.8) is pixel (48, 192)
// here. The fixed touch and finger ids make the down, the motions and the up one continuous touch.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = 3;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Focus(SDL_WindowEventID id) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// What a player does, frame by frame: walks, turns, clicks what is ahead, frees the pointer and clicks
// the screen, drags a finger over the on-screen controls, leaves the window and comes back.
std::map<int, std::vector<SDL_Event>> PlayerEvents() {
    // Keys are the loop's frame numbers. A frame's events are pushed in list order before that
    // frame is stepped, so W, down at 3 and up at 40, is held for 37 steps.
    std::map<int, std::vector<SDL_Event>> events;
    events[3] = {Key(SDLK_w)};
    events[40] = {Key(SDLK_w, SDL_KEYUP), Key(SDLK_d)};
    events[55] = {Key(SDLK_d, SDL_KEYUP)};
    // The deltas run from -2 to 4 across and -1 to 1 up and down. Over the 24 frames they add up
    // to 18 across and 0 vertically, so the turn leaves a net change sideways.
    for (int frame = 56; frame < 80; ++frame) events[frame] = {Motion(frame % 7 - 2, frame % 3 - 1)};
    events[82] = {Button(SDL_MOUSEBUTTONDOWN, kWidth / 2, kHeight / 2)};
    events[84] = {Button(SDL_MOUSEBUTTONUP, kWidth / 2, kHeight / 2)};
    events[90] = {Key(SDLK_ESCAPE)};
    events[91] = {Key(SDLK_ESCAPE, SDL_KEYUP)};
    events[95] = {Button(SDL_MOUSEBUTTONDOWN, 40, 200)};
    events[96] = {Button(SDL_MOUSEBUTTONUP, 40, 200)};
    events[100] = {Finger(SDL_FINGERDOWN, 0.15f, 0.8f)};
    for (int frame = 101; frame < 120; ++frame) {
        // Frame 119 puts the finger at (0.226, 0.743), and the lift at frame 120 ends the same
        // line at (0.23, 0.74), without a jump.
        events[frame] = {
            Finger(SDL_FINGERMOTION, 0.15f + 0.004f * (frame - 100), 0.8f - 0.003f * (frame - 100))};
    }
    events[120] = {Finger(SDL_FINGERUP, 0.23f, 0.74f)};
    // Frames 125 to 127 run without focus. S is pressed after focus returns, so the recording also
    // covers input that follows the gap.
    events[125] = {Focus(SDL_WINDOWEVENT_FOCUS_LOST)};
    events[128] = {Focus(SDL_WINDOWEVENT_FOCUS_GAINED)};
    events[130] = {Key(SDLK_s)};
    events[150] = {Key(SDLK_s, SDL_KEYUP)};
    return events;
}

class RecordReplayTest : public ::testing::Test {
protected:
    // These are static and outlive the test's own objects. GoogleTest runs this after a failed
    // assertion too, so a test that stops early does not pass its input on to the next.
    void TearDown() override {
        engine::Input::Reset();
        engine::TouchControl::SetHidden(false);
        engine::DebugDraw::enabled = false;
    }

    const std::string scene_ = (fs::path(NIGHTWAKE_SOURCE_DIR) / "content/scenes/sandbox.json").string();
    testing_support::TempFolder folder_;
};

TEST_F(RecordReplayTest, AWindowSessionReplaysHeadlessToTheSameState) {
    const engine::TypeRegistry& registry = nightwake::RegisteredTypes();
    constexpr int kFrames = 160;
    const fs::path recording = folder_ / "session.json";
    std::string played;
    std::string start;
    {
        // Declared first in the block, the window is destroyed last, after the driver, frames,
        // engine and session. All of them are gone before the headless run opens its own.
        std::unique_ptr<engine::Window> window = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window);
        engine::SessionSettings settings;
        settings.seed = kSeed;
        settings.screenWidth = window->pixelWidth();
        settings.screenHeight = window->pixelHeight();
        settings.quietLog = true;
        settings.contentRoot = fs::path(NIGHTWAKE_SOURCE_DIR) / "content";
        auto session = engine::Session::Open(settings);
        ASSERT_TRUE(session) << session.problem();

        engine::Engine engine(engine::BuildList::SceneBuilder(registry));
        std::ostringstream errors;
        std::unique_ptr<engine::Scene> scene = engine::BuildSceneArgument(scene_, registry, errors);
        ASSERT_TRUE(scene) << errors.str();
        engine.scenes().Activate(std::move(scene));
        // Given kFrames although no frame has run, so that this argument cannot be what makes the
        // two dumps differ.
        start = engine::DumpText(engine::DumpState(*engine.scene(), registry, scene_, kFrames));

        engine::WindowFrames frames(*window, nullptr);
        engine::InputRecorder recorder(kSeed);
        // Attached before the first step, so that all 160 frames are recorded; the count is
        // checked below.
        frames.Record(&recorder);
        engine::FrameDriver driver(engine, frames);
        const std::map<int, std::vector<SDL_Event>> events = PlayerEvents();
        for (int frame = 0; frame < kFrames; ++frame) {
            if (const auto found = events.find(frame); found != events.end()) {
                // SDL_PushEvent returns 1 only when the event was queued; 0 means it was filtered
                // out. It wants a non-const pointer, hence the copy.
                for (SDL_Event event : found->second) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            }
            ASSERT_TRUE(driver.Step()) << "frame " << frame;
        }
        // Taken while the scene is still loaded, before the game is ended and the scene unloaded.
        played = engine::DumpText(engine::DumpState(*engine.scene(), registry, scene_, kFrames));
        driver.EndGame();
        engine.scenes().UnloadCurrent();
        ASSERT_EQ(recorder.frames(), kFrames);
        ASSERT_TRUE(recorder.Write(recording));
    }
    // The player's doings show in the state: a replay that dropped them could not match.
    ASSERT_NE(played, start);

    engine::HeadlessRunOptions options;
    options.scene = scene_;
    options.inputScript = recording.string();
    options.dumpPath = (folder_ / "replayed.json").string();
    options.framesGiven = false;
    options.seedGiven = false;
    options.session.screenWidth = 1280;  // the recording sets the window's size
    options.session.screenHeight = 720;
    options.session.quietLog = true;
    options.session.contentRoot = fs::path(NIGHTWAKE_SOURCE_DIR) / "content";
    std::ostringstream errors;
    ASSERT_EQ(engine::RunHeadless(options, registry, errors), 0) << errors.str();
    // Compares the text byte for byte, so a number that differs in its last printed digit fails.
    EXPECT_EQ(testing_support::ReadBytes(options.dumpPath), played);
}

// Frame times, the seed and the frame count come from the recording unless the command line gives them.
TEST_F(RecordReplayTest, ARecordingsFrameTimesSeedAndLengthAreReplayed) {
    engine::InputRecorder recorder(99);
    engine::Input::Reset();
    for (float dt : {0.011f, 0.052f, 0.1f}) {
        // One Read and one Run make up a recorded frame: three rounds give the length of 3 checked
        // below.
        recorder.Read(engine::Input::CurrentState(), true, 640, 360);
        recorder.Run(dt);
    }
    const fs::path file = folder_ / "times.json";
    ASSERT_TRUE(recorder.Write(file));
    auto script = engine::InputScript::Read(file);
    ASSERT_TRUE(script) << script.problem();
    EXPECT_EQ(script->recordedSeed(), std::optional<std::uint64_t>(99));
    EXPECT_EQ(script->recordedFrames(), std::optional<int>(3));
    // Compared exactly, without a tolerance: a frame time must come back from the file as the same
    // float, or the replay would drift from the session.
    EXPECT_EQ(script->FrameTime(0, 0.02f), 0.011f);
    EXPECT_EQ(script->FrameTime(1, 0.02f), 0.052f);
    EXPECT_EQ(script->FrameTime(2, 0.02f), 0.1f);
    EXPECT_EQ(script->FrameTime(3, 0.02f), 0.02f) << "past the recording, the fixed time";
}

}  // namespace
