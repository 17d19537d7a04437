#pragma once
// The frames of the game window: each frame reads the SDL events into the input model (window close,
// focus changes, presses through the press router), lets the on-screen controls add to the axes, takes
// the measured frame time, draws the frame, follows it with the sound output and presents it. The
// pointer starts captured for mouse look, except in a scene that holds a FreePointer; the on-screen controls show only while a touch screen is the
// device in use. Closing the window, and the quit key (Ctrl+Q, which asks Application::Quit), end the
// run before the frame they were read in. F3 turns the debug view (DebugDraw) on and off. With a recorder,
// each frame's input and frame time are recorded as it runs.

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/app/FrameDriver.h"
#include "engine/app/headless/FrameInputEnd.h"
#include "engine/app/window/FramePresenter.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class AudioDevice;
class AudioOutput;
class InputRecorder;
class Window;

class WindowFrames : public FrameSource {
public:
    // Longest frame time handed to the engine: a stall (a scene load, a dragged window) is not replayed.
    static constexpr float kMaxFrameTime = 0.1f;
    // Toggles DebugDraw::enabled.
    static constexpr std::string_view kDebugViewKey = engine::kDebugViewKey;

    // `audio` may be null (no sound device): the game runs silent.
    WindowFrames(Window& window, AudioDevice* audio);
    WindowFrames(const WindowFrames&) = delete;
    WindowFrames& operator=(const WindowFrames&) = delete;
    ~WindowFrames() override;

    // Records every later frame into `recorder` (null: no more); it must outlive the frames it records.
    void Record(InputRecorder* recorder) { recorder_ = recorder; }

    bool ReadInput(Engine& engine, int frame) override;
    // The time since the previous frame began (a 60th of a second for the first), at most kMaxFrameTime.
    float FrameTime() override;
    void Draw(Scene& scene) override;
    void Show() override;

    // Shows the loading screen at `progress` (0 to 1) at once: a load holds the frame, so the screen
    // stays up until the next frame is shown.
    void ShowLoading(float progress);
    // `builder` with the loading screen around it: empty before the scene is read, half full while the
    // built scene starts (its navmesh is built then), until the new scene's first frame replaces it.
    SceneManager::Builder WithLoadingScreen(SceneManager::Builder builder);

private:
    using Clock = std::chrono::steady_clock;

    Window& window_;
    SdlInput input_;
    FramePresenter presenter_;
    std::unique_ptr<AudioOutput> audio_;
    std::optional<Clock::time_point> lastFrame_;
    float frameTime_ = 0.0f;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace engine
