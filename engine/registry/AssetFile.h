#pragma once
// An asset named in a scene file: the path as written and the file it resolves to inside the content
// folder.

#include <filesystem>
#include <string>

namespace engine {

struct AssetFile {
    std::string relative;
    std::filesystem::path path;
};

}  // namespace engine
