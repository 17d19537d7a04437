#pragma once
// Built navmeshes on disk, one file per hash of geometry and settings, so that loading the same scene
// again skips the build. A damaged file reads as absent (and is logged); writes are atomic.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/base/Result.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

class NavMeshCache {
public:
    // The cache folder of the game: navcache/ in the data folder, or why the data folder cannot be made.
    static Result<std::filesystem::path> DefaultFolder();

    explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path FileFor(std::uint64_t geometryHash) const;
    // The data stored for this hash; nullopt when there is none or the file is damaged.
    std::optional<NavMeshData> Load(std::uint64_t geometryHash) const;
    // False (and a log line) when the file cannot be written; the game goes on without a cache.
    bool Save(const NavMeshData& data) const;

private:
    std::filesystem::path folder_;
};

}  // namespace engine
