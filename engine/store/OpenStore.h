#pragma once
// Opening the process's save store as the command line asks for it.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Result.h"
#include "engine/store/KeyValueStore.h"

namespace engine {

// The name that selects a throw-away memory store instead of a file.
inline constexpr std::string_view kMemoryStoreName = ":memory:";

// Where the store lives: `pathOption` (the --store value) when given, else $NIGHTWAKE_STORE when set and
// not empty, else save.db in the data folder ($XDG_DATA_HOME/nightwake, else ~/.local/share/nightwake).
// May be kMemoryStoreName. The problem names the data folder when it cannot be created.
Result<std::filesystem::path> StoreLocation(const std::optional<std::string>& pathOption);

// Opens the store at StoreLocation(pathOption): a MemoryStore for ":memory:", else an SqliteStore. At a
// location the user named (the option or $NIGHTWAKE_STORE) the folder must exist, and a file that is not
// a valid store is the problem, left as it was. At the game's own location the folder is created when
// missing, and a file that is not a valid store is logged in one line, renamed beside itself to
// "<name>.corrupt-<UTC time>" (with its -wal and -shm files) and replaced by a fresh store (SaveStatus
// names the moved file). One that cannot be opened at all (a read-only folder, a lock another process
// holds) is the problem, unless `unopenable` says the game is to be played without saving: then it is
// left as it is and a memory store serves, SaveStatus saying that saving fails. The problem says why no
// store can be opened at that location, or why the game's own folder cannot be made.
enum class UnopenableOwnStore { Refuse, PlayWithoutSaving };
Result<std::unique_ptr<KeyValueStore>> OpenStore(const std::optional<std::string>& pathOption,
                                                 UnopenableOwnStore unopenable = UnopenableOwnStore::Refuse);

}  // namespace engine
