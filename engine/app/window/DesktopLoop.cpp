/*
 * Runs the game in a window one Step at a time: the SDL queue is emptied into input_, the engine
 * advances, then the buffers are swapped. Drawing and sound hang on the onDraw callback installed
 * in the engine, which reads the frame time that Step stored beforehand. A close event sets
 * closed_, which is never cleared, so the loop cannot resume after it.
 */
#include "engine/app/window/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/window/Window.h"
#include "engine/audio/openal/AudioOutput.h"
#include "engine/input/touch/TouchControl.h"
#include "engine/render/Screen.h"
#include "engine/store/Store.h"
#include "engine/ui/UiPointer.h"

namespace engine {

DesktopLoop::DesktopLoop(Engine& engine, Window& window, AudioDevice* audio)
    : engine_(engine), window_(window), audio_(audio ? std::make_unique<AudioOutput>(*audio) : nullptr) {
    // Both callbacks capture this, so the loop has to stay at one address while they are
    // installed; the deleted copy operations keep it there.
    input_.routePress = [this](Vec2 pixel) { return RoutePress(pixel); };
    engine_.onDraw = [this](Scene& scene) {
        presenter_.Draw(window_.pixelWidth(), window_.pixelHeight(), frameTime_);
        if (audio_) audio_->Update(&scene);
    };
}

DesktopLoop::~DesktopLoop() {
    // The engine is only referenced and can live longer than this loop, so a callback left behind
    // would use a destroyed object.
    engine_.onDraw = nullptr;
}

SdlInput::PressOwner DesktopLoop::RoutePress(Vec2 pixel) const {
    // The UI is offered the press first, as in headless runs; a drag that starts on UI or on a touch
    // control does not turn the view.
    switch (UiPointerDown(pixel)) {
        case UiPress::TakenByControl:
            return SdlInput::PressOwner::Interface;
        case UiPress::OverGraphic:
            return SdlInput::PressOwner::GameWithoutLook;
        case UiPress::Missed:
            break;
    }
    // Reached only when the UI missed the press, so a graphic lying over a touch control decides
    // first.
    if (TouchControl::AnyContains(pixel)) return SdlInput::PressOwner::GameWithoutLook;
    return SdlInput::PressOwner::Game;
}

void DesktopLoop::ReadEvents() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.handle(), &width, &height);
    // Sizes are refreshed before polling, so this frame's events are handled against the current
    // window. Window units and pixels are both passed because they differ on high-density screens.
    input_.SetWindowSize(width, height, window_.pixelWidth(), window_.pixelHeight());
    Screen::SetSize(window_.pixelWidth(), window_.pixelHeight());

    input_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closed_ = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.SetFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.SetFocus(false);
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
        } else {
            input_.Handle(event);
        }
    }
    input_.EndFrame();
    // Asked after EndFrame, when all of this frame's events have been handled, and set before the
    // controls are fed.
    TouchControl::SetHidden(input_.gamepadInUse());
    TouchControl::FeedAll();
}

bool DesktopLoop::Step(float dt) {
    frameTime_ = dt;
    ReadEvents();
    // A close skips the engine frame altogether, whereas a quit requested during the frame still
    // lets that frame be presented first.
    if (closed_) return false;
    engine_.Frame(dt);
    window_.Present();
    return !Application::quitRequested();
}

void DesktopLoop::ShowLoading(float progress) {
    presenter_.DrawLoading(window_.pixelWidth(), window_.pixelHeight(), progress);
    window_.Present();
}

SceneManager::Builder DesktopLoop::WithLoadingScreen(SceneManager::Builder builder) {
    // The returned builder captures this and must not be called after the loop is gone. A null
    // scene is passed on with the bar left at zero.
    return [this, builder = std::move(builder)](int buildIndex) {
        ShowLoading(0.0f);
        std::unique_ptr<Scene> scene = builder(buildIndex);
        if (scene) ShowLoading(0.5f);
        return scene;
    };
}

void DesktopLoop::Run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    float dt = 1.0f / 60.0f;
    while (Step(dt)) {
        const Clock::time_point now = Clock::now();
        // A stall of 2.5 s gives 0.1 and a 4 ms frame gives 0.004. Since last takes the real time,
        // the cut-off part is dropped and not carried into later frames.
        dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxFrameTime);
        last = now;
    }
    Store::Checkpoint();
}

}  // namespace engine
