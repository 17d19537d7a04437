#pragma once
// The frame loop: one call of Frame() runs one frame of the active scene in the engine's fixed order.

#include <cstdint>

#include "engine/scene/SceneManager.h"

namespace engine {

class Engine {
public:
    // More fixed steps than this in one frame are dropped, so a long stall cannot snowball.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    explicit Engine(SceneManager::Builder builder);

    SceneManager& scenes() { return scenes_; }
    Scene* scene() const { return scenes_.current(); }

    // One frame of `dt` seconds. Input for the frame must already have been read. Order: advance time;
    // fixed physics steps with their messages; pointer presses on colliders; Start; Update; agents;
    // sequences and delayed calls; LateUpdate; sound and visibility; draw; due destroys and a requested
    // scene load.
    void Frame(float dt);

    // Loss or gain of the application's focus, to every behaviour of every active object.
    void SetFocus(bool focused);

    // Called once the frame's scene work is done, before due destroys and loads (the drawing of a window).
    std::function<void(Scene&)> onDraw;

private:
    SceneManager scenes_;
    double fixedTimeDebt_ = 0.0;
};

}  // namespace engine
