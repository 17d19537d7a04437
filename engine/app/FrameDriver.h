#pragma once
// The one way frames are run, in a window or headless. A run differs only in its frame source: where a
// frame's input comes from, how its frame time is taken, and whether it is drawn.

#include <functional>

namespace engine {

class Engine;
class Scene;

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Puts the input of frame `frame` (0-based) into the input model and hands focus changes to the
    // engine; false when the run is over before this frame (the window was closed).
    virtual bool ReadInput(Engine& engine, int frame) = 0;
    // The duration the coming frame runs with, in seconds.
    virtual float FrameTime() = 0;
    // Draws the frame once its scene work is done, before due destroys and a requested load.
    virtual void Draw(Scene&) {}
    // Shows the drawn frame (a window presents it and plays its sound).
    virtual void Show() {}
};

class FrameDriver {
public:
    FrameDriver(Engine& engine, FrameSource& source);
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;
    ~FrameDriver();

    // Runs one frame, unless the run is over: the game asked to quit during an earlier frame, or the
    // source ended it. Says whether a frame ran.
    bool Step();
    // Steps until the run is over or `maxFrames` frames have run; `afterFrame(n)` follows the n-th frame
    // of the run (1-based). Returns the number of frames run.
    int Run(int maxFrames, const std::function<void(int)>& afterFrame = {});
    int framesRun() const { return frames_; }
    bool over() const { return over_; }

    // Ends the game as every way out does (closing the window, the game's own quit, a stop signal): the
    // behaviours lose focus, so they save what they carry, then the store is checkpointed.
    void EndGame();

private:
    Engine& engine_;
    FrameSource& source_;
    int frames_ = 0;
    bool over_ = false;
};

}  // namespace engine
