/*
 * Supplies the engine with live frames from a window: input, a measured frame time, drawing and
 * presenting. FrameTime stores its result for Draw, so it has to be called first in each frame. An
 * attached recorder is handed the same presses, focus changes, input state and frame times that
 * the game gets. ReadInput returning false is the signal to end the run.
 */
#include "engine/app/window/WindowFrames.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/headless/InputRecorder.h"
#include "engine/app/window/Window.h"
#include "engine/audio/openal/AudioOutput.h"
#include "engine/input/Input.h"
#include "engine/input/touch/FocusNavigator.h"
#include "engine/input/touch/FreePointer.h"
#include "engine/input/touch/PressRouter.h"
#include "engine/render/Screen.h"

namespace engine {

WindowFrames::WindowFrames(Window& window, AudioDevice* audio)
    : window_(window), audio_(audio ? std::make_unique<AudioOutput>(*audio) : nullptr) {
    input_.routePress = [this](Vec2 pixel) {
        // The recorder sees the pixel before the press is routed, so it runs ahead of whatever the
        // routing changes.
        if (recorder_) recorder_->Route(pixel);
        return RoutePress(pixel);
    };
    // A first-person game looks with the mouse from the start; Esc frees the pointer for the interface.
    input_.SetPointerCaptured(true);
}

// Defined here because the header only forward-declares AudioOutput, and unique_ptr needs the
// complete type to delete it.
WindowFrames::~WindowFrames() = default;

bool WindowFrames::ReadInput(Engine& engine, int) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.handle(), &width, &height);
    input_.SetWindowSize(width, height, window_.pixelWidth(), window_.pixelHeight());
    Screen::SetSize(window_.pixelWidth(), window_.pixelHeight());

    bool closed = false;
    input_.BeginFrame();
    // Over a panel a gamepad works, its A presses the focused control rather than the screen's centre.
    input_.SetGamepadTaps(!FocusNavigator::shown());
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closed = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            const bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (gained || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Recorded before the engine reacts to the focus change.
                if (recorder_) recorder_->Focus(gained);
                engine.SetFocus(gained);
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
        } else {
            input_.Handle(event);
        }
    }
    input_.EndFrame();
    // The scene in play decides whether the pointer looks around or clicks its screens.
    input_.SetCaptureAllowed(!FreePointer::wanted());
    // Turned into an application quit here so that the return below already sees it and this frame
    // does not run.
    if (input_.quitPressed()) Application::Quit();
    const bool touchControlsHidden = input_.lastDevice() != SdlInput::Device::Touch;
    if (recorder_) {
        // The state is taken before EndFrameInput runs, and both get the same touchControlsHidden
        // value.
        recorder_->Read(Input::CurrentState(), touchControlsHidden, window_.pixelWidth(),
                        window_.pixelHeight());
    }
    EndFrameInput(touchControlsHidden);
    // Application::quitRequested also covers a quit that game code asked for in an earlier frame.
    return !closed && !Application::quitRequested();
}

float WindowFrames::FrameTime() {
    const Clock::time_point now = Clock::now();
    // lastFrame_ is empty only on the first call. Later a 2 s stall yields 0.1 once; as lastFrame_
    // takes the real time, the next frame is measured normally.
    frameTime_ = lastFrame_
                     ? std::clamp(std::chrono::duration<float>(now - *lastFrame_).count(), 0.0f, kMaxFrameTime)
                     : 1.0f / 60.0f;
    lastFrame_ = now;
    // The recorder gets the clamped value, the very one returned to the caller.
    if (recorder_) recorder_->Run(frameTime_);
    return frameTime_;
}

void WindowFrames::Draw(Scene& scene) {
    // Reported before drawing so that the render scale can adapt for this picture. The time spans
    // a whole frame, including the wait in Present.
    presenter_.ReportFrameTime(frameTime_);
    presenter_.Draw(window_.pixelWidth(), window_.pixelHeight(), frameTime_);
    if (audio_) audio_->Update(&scene);
}

void WindowFrames::Show() { window_.Present(); }

void WindowFrames::ShowLoading(float progress) {
    presenter_.DrawLoading(window_.pixelWidth(), window_.pixelHeight(), progress);
    window_.Present();
}

SceneManager::Builder WindowFrames::WithLoadingScreen(SceneManager::Builder builder) {
    // The returned builder uses this object for drawing and must not outlive it. If the build
    // gives null, the half-full screen is skipped and the null goes to the caller.
    return [this, builder = std::move(builder)](int buildIndex) {
        ShowLoading(0.0f);
        std::unique_ptr<Scene> scene = builder(buildIndex);
        if (scene) ShowLoading(0.5f);
        return scene;
    };
}

}  // namespace engine
