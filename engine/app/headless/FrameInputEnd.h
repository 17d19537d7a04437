#pragma once
// What follows the reading of a frame's input, in the window and in a replay of a recording alike: F3
// turns the debug view on or off, the on-screen controls show or hide with the device in use, and they
// add their share to the axes.

#include <string_view>

namespace engine {

// Toggles DebugDraw::enabled.
inline constexpr std::string_view kDebugViewKey = "f3";

void EndFrameInput(bool touchControlsHidden);

}  // namespace engine
