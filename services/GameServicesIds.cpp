/*
 * Turns the settings file into a complete set of ids or a single problem. Read parses the file and
 * passes each expected key to ReadId; the first failure ends the reading, so a half-filled set is
 * never returned.
 */
#include "services/GameServicesIds.h"

#include <fstream>

#include "engine/registry/ValueCodec.h"

namespace game {
namespace {

bool ReadId(const engine::Json& settings, const char* key, std::string& id) {
    const auto entry = settings.find(key);
    if (entry == settings.end() || !entry->is_string() || entry->get<std::string>().empty()) return false;
    id = entry->get<std::string>();
    return true;
}

}  // namespace

engine::Result<GameServicesIds> GameServicesIds::Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return engine::Problem{file.string() + ": cannot be read"};
    // With exceptions switched off, malformed text gives a discarded value instead of a throw, so
    // bad syntax also ends as a Problem.
    const engine::Json settings = engine::Json::parse(in, nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        return engine::Problem{file.string() + ": not a JSON object"};
    }
    GameServicesIds ids;
    for (auto [key, id] : {std::pair{"winAchievement", &ids.winAchievement},
                           std::pair{"lossAchievement", &ids.lossAchievement},
                           std::pair{"playTimeLeaderboard", &ids.playTimeLeaderboard}}) {
        if (!ReadId(settings, key, *id))
            return engine::Problem{file.string() + ": " + key + " must be a non-empty string"};
    }
    return ids;
}

}  // namespace game
