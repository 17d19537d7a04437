#pragma once
// Where the game keeps its files: $XDG_DATA_HOME/nightwake, else ~/.local/share/nightwake.

#include <filesystem>

#include "engine/base/Result.h"

namespace engine {

// The data folder, created when missing; the problem names the folder when it cannot be created.
Result<std::filesystem::path> DataFolder();

}  // namespace engine
