/*
 * Picks a base folder from the environment, falling back on the working directory, and creates the
 * game's folder beneath it.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace engine {

Result<std::filesystem::path> DataFolder() {
    std::filesystem::path base;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::current_path();
    }
    std::filesystem::path folder = base / "nightwake";
    std::error_code error;
    // Creates missing parents too; a folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) return Problem{"cannot create data folder " + folder.string() + ": " + error.message()};
    return folder;
}

}  // namespace engine
