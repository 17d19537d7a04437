#pragma once
// The one way the program reads a file it is given (scenes, templates, input scripts, sounds, models,
// caches): whole, into memory, and only when it is a regular file no larger than the caller allows. A
// directory, a FIFO or a device is refused before anything waits on it, so a wrong path gives a problem
// instead of an exception or a read that never returns.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Result.h"

namespace engine {

// Scene files, templates and input scripts: far beyond any hand-written file.
inline constexpr std::size_t kMaxTextFileBytes = 16u << 20;
// Sounds and models.
inline constexpr std::size_t kMaxAssetFileBytes = 256u << 20;

// The bytes of `file`, or the problem without the file's name (the caller puts the name the user knows in
// front), with `what` saying what the file was to be: "cannot open the scene file", "is a directory, not a
// scene file", "the scene file is larger than 16 MiB".
Result<std::string> ReadWholeFile(const std::filesystem::path& file, std::string_view what,
                                  std::size_t maxBytes);

}  // namespace engine
