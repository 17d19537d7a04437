#pragma once
// The player's game-services record on this device, in an SQLite file of its own beside the save store:
// achievements unlocked, each once with the time it was first unlocked, and leaderboard scores. Clearing
// the saved game never touches it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Result.h"

struct sqlite3;

namespace game {

class LocalProfile {
public:
    // The file's name in the data folder.
    static constexpr const char* kFileName = "profile.db";

    // The profile in `file`, created when missing; the problem names the file when it cannot be opened.
    static engine::Result<std::unique_ptr<LocalProfile>> Open(const std::filesystem::path& file);

    LocalProfile(const LocalProfile&) = delete;
    LocalProfile& operator=(const LocalProfile&) = delete;
    ~LocalProfile();

    // Records `achievementId` as unlocked at `unixTime` (seconds) unless it already is: the first time stays.
    void Unlock(const std::string& achievementId, std::int64_t unixTime);
    // When the achievement was first unlocked, or nullopt while it is locked.
    std::optional<std::int64_t> UnlockedAt(const std::string& achievementId) const;

    void AddScore(const std::string& leaderboardId, std::int64_t score);
    // At most `count` scores of the leaderboard, best first. The game's only leaderboard is a play time,
    // so lower is better.
    std::vector<std::int64_t> BestScores(const std::string& leaderboardId, int count) const;

private:
    explicit LocalProfile(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace game
