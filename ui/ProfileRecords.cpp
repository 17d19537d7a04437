/*
 * Start reads the profile once and writes the results straight into the labels. Achievements go
 * through UnlockText and leaderboard scores through TimesText; both helpers depend only on their
 * argument, apart from the time zone used for dates. Nothing here updates the labels again, so a
 * later unlock or score does not appear in them by itself.
 */
#include "ui/ProfileRecords.h"

#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"

namespace game {
namespace {

// The stored time is in seconds since the epoch, and the device's time zone decides which calendar
// day it falls on.
std::string UnlockText(std::optional<std::int64_t> unlockedAt) {
    if (!unlockedAt) return "Locked";
    const auto seconds = static_cast<std::time_t>(*unlockedAt);
    std::tm local{};
    localtime_r(&seconds, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// Scores are milliseconds and lose their fraction: 725999 becomes 725 seconds and reads "12:05".
// Minutes are not split into hours, so 3725000 reads "62:05". No scores give an empty text.
std::string TimesText(const std::vector<std::int64_t>& scores) {
    std::string lines;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const std::int64_t seconds = scores[i] / 1000;
        char line[48];
        std::snprintf(line, sizeof line, "%zu. %" PRId64 ":%02" PRId64, i + 1, seconds / 60, seconds % 60);
        if (!lines.empty()) lines += '\n';
        lines += line;
    }
    return lines;
}

}  // namespace

void ProfileRecords::Start() {
    const LocalProfile* profile = GameServices::localProfile();
    // Without a profile the labels keep whatever text the scene gave them.
    if (!profile) return;
    const GameServicesIds& ids = GameServices::ids();
    winAchievement->text = UnlockText(profile->UnlockedAt(ids.winAchievement));
    lossAchievement->text = UnlockText(profile->UnlockedAt(ids.lossAchievement));
    bestTimes->text = TimesText(profile->BestScores(ids.playTimeLeaderboard, kShownTimes));
    // Only the practice labels may be left unset; the three above are written without a check.
    if (practiceWinAchievement)
        practiceWinAchievement->text = UnlockText(profile->UnlockedAt(ids.WinAchievementFor(true)));
    if (practiceBestTimes)
        practiceBestTimes->text = TimesText(profile->BestScores(ids.PlayTimeLeaderboardFor(true), kShownTimes));
}

void RegisterProfileRecords(engine::TypeRegistry& registry) {
    registry.Add<ProfileRecords>("ProfileRecords")
        .Field("winAchievement", &ProfileRecords::winAchievement)
        .Field("lossAchievement", &ProfileRecords::lossAchievement)
        .Field("bestTimes", &ProfileRecords::bestTimes)
        .Field("practiceWinAchievement", &ProfileRecords::practiceWinAchievement)
        .Field("practiceBestTimes", &ProfileRecords::practiceBestTimes);
}

}  // namespace game
