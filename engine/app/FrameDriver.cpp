/*
 * Runs each frame by passing control between source and engine: the source reads input, the engine
 * runs the frame and draws through the hook set here, and the source shows the result.
 */
#include "engine/app/FrameDriver.h"

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/store/Store.h"

namespace engine {

FrameDriver::FrameDriver(Engine& engine, FrameSource& source) : engine_(engine), source_(source) {
    engine_.onDraw = [this](Scene& scene) { source_.Draw(scene); };
}

// The hook captures this driver, so it must not outlive it.
FrameDriver::~FrameDriver() { engine_.onDraw = nullptr; }

bool FrameDriver::Step() {
    // Once set, over_ keeps later steps from reading input.
    if (over_ || Application::quitRequested() || !source_.ReadInput(engine_, frames_)) {
        over_ = true;
        return false;
    }
    engine_.Frame(source_.FrameTime());
    source_.Show();
    ++frames_;
    return true;
}

int FrameDriver::Run(int maxFrames, const std::function<void(int)>& afterFrame) {
    int ran = 0;
    while (ran < maxFrames && Step()) {
        ++ran;
        if (afterFrame) afterFrame(frames_);
    }
    return ran;
}

void FrameDriver::EndGame() {
    engine_.SetFocus(false);
    Store::Checkpoint();
}

}  // namespace engine
