#pragma once
// Headless frames that are drawn into a window (the offscreen one of screenshots and benchmarks) with
// the game's FramePresenter. Each frame is finished (glFinish) once drawn: the driver then retires the
// frame's commands and frees what they hold, so memory stays flat over any number of frames, and a
// frame's time includes its drawing. A run that reads the last picture back does not present, so the
// picture stays in the back buffer.

#include "engine/app/HeadlessFrames.h"
#include "engine/app/window/FramePresenter.h"

namespace engine {

class Window;

class DrawnFrames : public HeadlessFrames {
public:
    enum class Presenting { EachFrame, Never };

    DrawnFrames(Window& window, float dt, Feed feed, Presenting presenting);

    void Draw(Scene& scene) override;
    void Show() override;

    const FramePresenter& presenter() const { return presenter_; }

private:
    Window& window_;
    FramePresenter presenter_;
    float dt_;
    Presenting presenting_;
};

}  // namespace engine
