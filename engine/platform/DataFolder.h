#pragma once
// Where the game keeps its files: $XDG_DATA_HOME/nightwake, else ~/.local/share/nightwake.

#include <filesystem>

namespace engine {

// The data folder, created when missing. Throws std::runtime_error naming the folder when it cannot be
// created (the command line reports it).
std::filesystem::path DataFolder();

}  // namespace engine
