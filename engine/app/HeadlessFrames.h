#pragma once
// Frames at a fixed frame time (or recorded ones) without a window, for tests, `nightwake run` and
// `nightwake screenshot`:
// each frame's input comes from `feed` (an input script, a test), and nothing is drawn unless a
// subclass draws.

#include <functional>

#include "engine/app/FrameDriver.h"

namespace engine {

class HeadlessFrames : public FrameSource {
public:
    // `feed(engine, frame)` puts frame `frame`'s input (0-based) into the input model.
    using Feed = std::function<void(Engine&, int frame)>;

    // `times(frame, dt)` gives frame `frame`'s duration when the frames are not all `dt` long (a replay
    // of a recorded run).
    using FrameTimes = std::function<float(int frame, float dt)>;

    explicit HeadlessFrames(float dt, Feed feed = {}, FrameTimes times = {})
        : dt_(dt), feed_(std::move(feed)), times_(std::move(times)) {}

    bool ReadInput(Engine& engine, int frame) override {
        frame_ = frame;
        if (feed_) feed_(engine, frame);
        return true;
    }
    float FrameTime() override { return times_ ? times_(frame_, dt_) : dt_; }

private:
    float dt_;
    Feed feed_;
    FrameTimes times_;
    int frame_ = 0;
};

}  // namespace engine
