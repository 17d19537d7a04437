#pragma once
// The content folder (scenes, templates, sounds, fonts, models) and the resolution of asset paths inside
// it. The root is, in order: the one set with SetContentRoot (the --content option, or the folder a
// command found above its scene file: ContentFolderAbove), the NIGHTWAKE_CONTENT environment variable,
// `content/` beside the executable, then `content/` in the working directory. Problems name the folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Sets the content folder for the rest of the process (an empty path restores the search above).
void SetContentRoot(std::filesystem::path root);
// The content folder found by the rules above.
std::filesystem::path ContentRoot();

// The nearest folder at or above the folder of `file` that holds a build.json: the content folder a
// scene file belongs to. nullopt when no folder up to the root has one.
std::optional<std::filesystem::path> ContentFolderAbove(const std::filesystem::path& file);

// The file named by `relative` inside the content folder, or nullopt with `problem` set when the path is
// empty, absolute, climbs out with "..", or leads out of the folder through a symbolic link. Missing
// files are not checked here: the caller that opens the file reports that.
std::optional<std::filesystem::path> ContentPath(std::string_view relative, std::string* problem = nullptr);

}  // namespace engine
