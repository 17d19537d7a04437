/*
 * Draws headless frames into a window with one fixed time step, waiting for the GPU after each and
 * swapping buffers only in EachFrame mode.
 */
#include "engine/app/window/DrawnFrames.h"

#include "engine/app/window/Window.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

DrawnFrames::DrawnFrames(Window& window, float dt, Feed feed, Presenting presenting)
    : HeadlessFrames(dt, std::move(feed)), window_(window), dt_(dt), presenting_(presenting) {}

void DrawnFrames::Draw(Scene&) { presenter_.Draw(window_.pixelWidth(), window_.pixelHeight(), dt_); }

void DrawnFrames::Show() {
    glFinish();
    if (presenting_ == Presenting::EachFrame) window_.Present();
}

}  // namespace engine
