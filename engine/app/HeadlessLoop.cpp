/*
 * Drives the engine directly, without a frame source; a quit request made during a frame stops the
 * loop before the next beforeFrame call.
 */
#include "engine/app/HeadlessLoop.h"

#include "engine/app/Application.h"

namespace engine {

int RunFrames(Engine& engine, int frames, float dt, const std::function<void(int)>& beforeFrame) {
    int ran = 0;
    while (ran < frames && !Application::quitRequested()) {
        if (beforeFrame) beforeFrame(ran);
        engine.Frame(dt);
        ++ran;
    }
    return ran;
}

}  // namespace engine
