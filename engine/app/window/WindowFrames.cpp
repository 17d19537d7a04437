#include "engine/app/window/WindowFrames.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/window/Window.h"
#include "engine/audio/openal/AudioOutput.h"
#include "engine/input/Input.h"
#include "engine/input/touch/PressRouter.h"
#include "engine/input/touch/TouchControl.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Screen.h"

namespace engine {

WindowFrames::WindowFrames(Window& window, AudioDevice* audio)
    : window_(window), audio_(audio ? std::make_unique<AudioOutput>(*audio) : nullptr) {
    input_.routePress = RoutePress;
    // A first-person game looks with the mouse from the start; Esc frees the pointer for the interface.
    input_.SetPointerCaptured(true);
}

WindowFrames::~WindowFrames() = default;

bool WindowFrames::ReadInput(Engine& engine, int) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.handle(), &width, &height);
    input_.SetWindowSize(width, height, window_.pixelWidth(), window_.pixelHeight());
    Screen::SetSize(window_.pixelWidth(), window_.pixelHeight());

    bool closed = false;
    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closed = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
        } else {
            input_.Handle(event);
        }
    }
    input_.EndFrame();
    if (input_.quitPressed()) Application::Quit();
    if (Input::GetKeyDown(kDebugViewKey)) DebugDraw::enabled = !DebugDraw::enabled;
    TouchControl::SetHidden(input_.lastDevice() != SdlInput::Device::Touch);
    TouchControl::FeedAll();
    return !closed && !Application::quitRequested();
}

float WindowFrames::FrameTime() {
    const Clock::time_point now = Clock::now();
    frameTime_ = lastFrame_
                     ? std::clamp(std::chrono::duration<float>(now - *lastFrame_).count(), 0.0f, kMaxFrameTime)
                     : 1.0f / 60.0f;
    lastFrame_ = now;
    return frameTime_;
}

void WindowFrames::Draw(Scene& scene) {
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
    return [this, builder = std::move(builder)](int buildIndex) {
        ShowLoading(0.0f);
        std::unique_ptr<Scene> scene = builder(buildIndex);
        if (scene) ShowLoading(0.5f);
        return scene;
    };
}

}  // namespace engine
