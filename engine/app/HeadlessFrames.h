#pragma once
// Frames at a fixed frame time without a window, for tests, `nightwake run` and `nightwake screenshot`:
// each frame's input comes from `feed` (an input script, a test), and nothing is drawn unless a
// subclass draws.

#include <functional>

#include "engine/app/FrameDriver.h"

namespace engine {

class HeadlessFrames : public FrameSource {
public:
    // `feed(engine, frame)` puts frame `frame`'s input (0-based) into the input model.
    using Feed = std::function<void(Engine&, int frame)>;

    explicit HeadlessFrames(float dt, Feed feed = {}) : dt_(dt), feed_(std::move(feed)) {}

    bool ReadInput(Engine& engine, int frame) override {
        if (feed_) feed_(engine, frame);
        return true;
    }
    float FrameTime() override { return dt_; }

private:
    float dt_;
    Feed feed_;
};

}  // namespace engine
