/*
 * Finds the content root and turns relative asset names into paths beneath it. ContentPath checks
 * a name twice, first as text and then with symbolic links followed, and ResolveAssetFile pairs
 * the accepted path with the name as written. The root is looked up afresh on each call, so
 * SetContentRoot affects later lookups but not paths already returned.
 */
#include "engine/registry/ContentPath.h"

#include <cstdlib>
#include <system_error>

#include "engine/registry/AssetFile.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path& ExplicitRoot() {
    static fs::path root;
    return root;
}

fs::path ExecutableFolder() {
    std::error_code error;
    // The link names the running program on Linux; if it cannot be read, the empty result makes
    // ContentRoot look for a relative `content`.
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    // Compares whole path parts, not characters: from /c, /c/a is "a" and inside, while /cd/a is
    // "../cd/a" and outside.
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

void SetContentRoot(fs::path root) {
    ExplicitRoot() = std::move(root);
}

fs::path ContentRoot() {
    // A root set explicitly or by the environment is returned without checking that it exists; a
    // wrong one shows up when files are opened.
    if (!ExplicitRoot().empty()) return ExplicitRoot();
    if (const char* fromEnvironment = std::getenv("NIGHTWAKE_CONTENT"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    std::error_code error;
    if (fs::path besideExecutable = ExecutableFolder() / "content";
        fs::is_directory(besideExecutable, error)) {
        return besideExecutable;
    }
    return fs::current_path(error) / "content";
}

std::optional<fs::path> ContentFolderAbove(const fs::path& file) {
    std::error_code error;
    const fs::path start = fs::absolute(file, error).lexically_normal().parent_path();
    if (error) return std::nullopt;
    for (fs::path folder = start; !folder.empty(); folder = folder.parent_path()) {
        if (fs::is_regular_file(folder / "build.json", error)) return folder;
        // The parent of "/" is "/" itself, so the loop would never end without this stop.
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

std::optional<fs::path> ContentPath(std::string_view relative, std::string* problem) {
    auto refuse = [&](std::string why) -> std::optional<fs::path> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    if (relative.empty()) return refuse("empty path");
    if (relative.find('\0') != std::string_view::npos) return refuse("path holds a NUL byte");
    const fs::path given(relative);
    const std::string leaves =
        "path \"" + std::string(relative) + "\" leaves the content folder " + ContentRoot().string();
    if (given.is_absolute() || given.has_root_name()) return refuse(leaves);
    for (const fs::path& part : given) {
        // Any ".." is refused, even in "a/../b", which would stay inside.
        if (part == "..") return refuse(leaves);
    }
    std::error_code error;
    // Both sides are resolved the same way, so a root that is itself reached through a link still
    // matches; weakly_canonical also accepts a missing tail.
    const fs::path root = fs::weakly_canonical(ContentRoot(), error);
    if (error) return refuse("content folder " + ContentRoot().string() + ": " + error.message());
    // Symbolic links inside the folder may point anywhere: follow them and check where they land.
    const fs::path resolved = fs::weakly_canonical(root / given, error);
    if (error || !IsInside(resolved, root)) return refuse(leaves);
    // Returns the path under the root with links inside the folder left unfollowed, not the
    // resolved target used for the check.
    return root / given.lexically_normal();
}

std::optional<AssetFile> ResolveAssetFile(const std::string& relative, std::string& problem) {
    std::optional<fs::path> path = ContentPath(relative, &problem);
    if (!path) return std::nullopt;
    return AssetFile{relative, *path};
}

}  // namespace engine
