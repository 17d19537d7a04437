#include "engine/store/OpenStore.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "engine/scene/DebugLog.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreError.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database. They move with it: left behind, SQLite would replay a
// foreign journal into the fresh store.
constexpr std::array<std::string_view, 4> kCompanionSuffixes{"", "-wal", "-shm", "-journal"};

std::string UtcTimestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[24];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool AnyExists(const std::string& base) {
    for (std::string_view suffix : kCompanionSuffixes) {
        std::error_code error;
        if (fs::exists(base + std::string(suffix), error) || error) return true;
    }
    return false;
}

// "<file>.corrupt-<UTC time>", numbered when a file of that name is already there: nothing is overwritten.
fs::path AsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + UtcTimestamp();
    std::string candidate = base;
    for (int number = 2; AnyExists(candidate); ++number) candidate = base + "-" + std::to_string(number);
    return candidate;
}

fs::path MoveAside(const fs::path& file) {
    const fs::path aside = AsideName(file);
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path from = file.string() + std::string(suffix);
        std::error_code error;
        if (!fs::exists(from, error)) continue;
        fs::rename(from, aside.string() + std::string(suffix), error);
        if (error) {
            throw StoreError(StoreError::Reason::Unavailable,
                             "cannot move " + from.string() + " aside: " + error.message());
        }
    }
    return aside;
}

std::optional<std::string> NonEmpty(const char* value) {
    if (value && *value) return std::string(value);
    return std::nullopt;
}

// The store in `location`, a file there that is not a store moved aside first. Throws StoreError when
// the file cannot be opened, moved or made again.
std::unique_ptr<KeyValueStore> OpenOrReplaceSqliteStore(const fs::path& location) {
    try {
        return std::make_unique<SqliteStore>(location);
    } catch (const StoreError& error) {
        if (error.reason() != StoreError::Reason::NotAStore) throw;
        const fs::path aside = MoveAside(location);
        DebugLog(std::string(error.what()) + "; moved it to " + aside.string() +
                 " and started a fresh store");
        SaveStatus::NoteSetAside(aside);
    }
    return std::make_unique<SqliteStore>(location);
}

// The location the user named, by the option or the environment; nullopt for the game's own.
std::optional<fs::path> NamedLocation(const std::optional<std::string>& pathOption) {
    if (pathOption && !pathOption->empty()) return fs::path(*pathOption);
    if (auto fromEnvironment = NonEmpty(std::getenv("NIGHTWAKE_STORE"))) return fs::path(*fromEnvironment);
    return std::nullopt;
}

}  // namespace

Result<fs::path> StoreLocation(const std::optional<std::string>& pathOption) {
    if (std::optional<fs::path> named = NamedLocation(pathOption)) return *named;
    Result<fs::path> dataFolder = DataFolder();
    if (!dataFolder) return dataFolder;
    return *dataFolder / "save.db";
}

Result<std::unique_ptr<KeyValueStore>> OpenStore(const std::optional<std::string>& pathOption,
                                                 UnopenableOwnStore unopenable) {
    const Result<fs::path> chosen = StoreLocation(pathOption);
    if (!chosen) return Problem{chosen.problem()};
    if (*chosen == kMemoryStoreName) return std::unique_ptr<KeyValueStore>(std::make_unique<MemoryStore>());
    const fs::path location = fs::absolute(*chosen);
    // A store the user names is theirs to place: a mistyped path makes no folders, and a file there that
    // is not a store (their notes, another program's database) is refused untouched. Only the game's own
    // store, which only the game writes, gets its folder made and a damaged file moved aside.
    const bool named = NamedLocation(pathOption).has_value();

    if (fs::path folder = location.parent_path(); !folder.empty()) {
        std::error_code error;
        if (named && !fs::is_directory(folder, error)) {
            const std::string why = fs::exists(folder, error) ? " is not a folder" : " does not exist";
            return Problem{"cannot create the folder of save store " + location.string() + ": " +
                           folder.string() + why + " (a store named by --store or NIGHTWAKE_STORE is only " +
                           "opened in a folder that exists)"};
        }
        fs::create_directories(folder, error);
        if (error) {
            return Problem{"cannot create the folder of save store " + location.string() + ": " +
                           error.message()};
        }
    }
    // The SQLite store says what went wrong by throwing; here that becomes the problem the caller reports.
    try {
        if (named) return std::unique_ptr<KeyValueStore>(std::make_unique<SqliteStore>(location));
        return OpenOrReplaceSqliteStore(location);
    } catch (const StoreError& error) {
        const bool kept = named && error.reason() == StoreError::Reason::NotAStore;
        if (named || unopenable == UnopenableOwnStore::Refuse) {
            return Problem{error.what() + std::string(kept ? "; it is left as it was" : "")};
        }
        // The game's own store cannot be written where it lives (a read-only folder, a file the system
        // refuses us): the game is still played, on a store that keeps nothing, and the player is told.
        // The file is left as it is, so the last good save is there once the folder can be written again.
        DebugLog(std::string(error.what()) + "; playing without saving");
        SaveStatus::NoteSavingFails(true);
        return std::unique_ptr<KeyValueStore>(std::make_unique<MemoryStore>());
    }
}

}  // namespace engine
