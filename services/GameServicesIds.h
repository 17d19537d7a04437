#pragma once
// The three identifiers the game-services platform issued for the game's account. They are settings, read
// from a JSON file, so that no account's identifiers are built into the code:
//   {"winAchievement": "...", "lossAchievement": "...", "playTimeLeaderboard": "..."}

#include <filesystem>
#include <string>

#include "engine/base/Result.h"

namespace game {

struct GameServicesIds {
    std::string winAchievement;
    std::string lossAchievement;
    std::string playTimeLeaderboard;

    // A practice game's win and play time are recorded apart, under the ids with this suffix.
    static constexpr const char* kPracticeSuffix = ".practice";
    // The win achievement and the play-time leaderboard of a game in that mode.
    std::string WinAchievementFor(bool practice) const {
        return practice ? winAchievement + kPracticeSuffix : winAchievement;
    }
    std::string PlayTimeLeaderboardFor(bool practice) const {
        return practice ? playTimeLeaderboard + kPracticeSuffix : playTimeLeaderboard;
    }

    // The file's name in the content folder.
    static constexpr const char* kFileName = "game-services.json";

    // The identifiers of `file`, or the problem naming the file and the missing or malformed entry.
    static engine::Result<GameServicesIds> Read(const std::filesystem::path& file);
};

}  // namespace game
