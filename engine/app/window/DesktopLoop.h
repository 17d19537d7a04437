#pragma once
// The game's frame loop in a window: each frame reads the SDL events into the input model (window
// close, focus changes, presses on the UI first), lets the on-screen controls add to the axes, runs the
// engine frame with the measured frame time, draws it, follows it with the sound output and shows it.
// Closing the window or Application::Quit() ends the loop with the store checkpointed.

#include <chrono>
#include <memory>

#include "engine/app/window/FramePresenter.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class AudioDevice;
class AudioOutput;
class Engine;
class Window;

class DesktopLoop {
public:
    // Longest frame time handed to the engine: a stall (a scene load, a dragged window) is not replayed.
    static constexpr float kMaxFrameTime = 0.1f;

    // `audio` may be null (no sound device): the game runs silent.
    DesktopLoop(Engine& engine, Window& window, AudioDevice* audio);
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;
    ~DesktopLoop();

    // Runs frames until the window closes or the game quits.
    void Run();
    // One frame of `dt` seconds; false once the loop should end.
    bool Step(float dt);

    // Shows the loading screen at `progress` (0 to 1) at once: a load holds the frame, so the screen
    // stays up until the next frame is shown.
    void ShowLoading(float progress);
    // `builder` with the loading screen around it: empty before the scene is read, half full while the
    // built scene starts (its navmesh is built then), until the new scene's first frame replaces it.
    SceneManager::Builder WithLoadingScreen(SceneManager::Builder builder);

private:
    void ReadEvents();
    // Gives a press to the UI first, in drawing order; says who keeps it.
    SdlInput::PressOwner RoutePress(Vec2 pixel) const;

    Engine& engine_;
    Window& window_;
    SdlInput input_;
    FramePresenter presenter_;
    std::unique_ptr<AudioOutput> audio_;
    float frameTime_ = 0.0f;
    bool closed_ = false;
};

}  // namespace engine
