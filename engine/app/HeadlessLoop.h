#pragma once
// Runs frames without a window at a fixed frame time: what tests and `nightwake run` use.

#include <cstdint>
#include <functional>

#include "engine/app/Engine.h"

namespace engine {

// Runs up to `frames` frames of `dt` seconds, stopping early when the application asks to quit.
// `beforeFrame(i)` is called before frame i (0-based) to feed that frame's input. Returns the number
// of frames run.
int RunFrames(Engine& engine, int frames, float dt, const std::function<void(int)>& beforeFrame = {});

}  // namespace engine
