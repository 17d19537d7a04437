/*
 * Finishes a frame's input; the controls' visibility is set before they are fed, so feeding
 * follows this frame's choice.
 */
#include "engine/app/headless/FrameInputEnd.h"

#include "engine/input/Input.h"
#include "engine/input/touch/TouchControl.h"
#include "engine/render/DebugDraw.h"

namespace engine {

void EndFrameInput(bool touchControlsHidden) {
    if (Input::GetKeyDown(kDebugViewKey)) DebugDraw::enabled = !DebugDraw::enabled;
    TouchControl::SetHidden(touchControlsHidden);
    TouchControl::FeedAll();
}

}  // namespace engine
