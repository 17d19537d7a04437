#pragma once
// Every fixed key of the saved game, in one place. Object names and save ids serve as keys too; all
// share one namespace.

#include <string_view>

namespace game::SaveKeys {

// Integer, default 0: 1 once a game has been started and not ended since the last clearing.
inline constexpr std::string_view kContinue = "continue";
// Integer, presence read: the days (lives) left.
inline constexpr std::string_view kLives = "lives";
// Float, default 0: total play time in seconds.
inline constexpr std::string_view kPlayTime = "playTime";
// Integer, default 0: 1 once the monster has been released through the gate.
inline constexpr std::string_view kGateCrash = "Gate Crash";
// Integer, default 0: 1 while sounds are captioned on screen (a setting: clearing the saved game keeps it).
inline constexpr std::string_view kCaptions = "captions";

// Integer, default 0: 1 while the saved game is a practice game (the monster never catches).
inline constexpr std::string_view kPractice = "practice";

// The default of a presence read: a stored value equal to it reads as absent.
inline constexpr int kAbsent = 666;

}  // namespace game::SaveKeys
