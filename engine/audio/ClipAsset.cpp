/*
 * Turns asset files and JSON values into shared clips and clips back into paths, reporting failure
 * as a problem text that is empty on success.
 */
#include "engine/audio/ClipAsset.h"

#include <optional>

#include "engine/registry/TypeBuilder.h"

namespace engine {

std::string LoadClipAsset(AudioClipPtr& clip, const AssetFile& file) {
    std::string problem;
    // Assigned even on failure, so a failed load leaves the clip null, not the previous one.
    clip = AudioClip::Load(file.path, file.relative, problem);
    return problem;
}

std::string ClipAssetPath(const AudioClipPtr& clip) {
    return clip ? clip->name() : std::string();
}

bool ValueCodec<AudioClipPtr>::Read(const Json& value, AudioClipPtr& out, const ValueContext&,
                                     std::string& problem) {
    // Null is a valid value meaning no clip, not an error.
    if (value.is_null()) {
        out = nullptr;
        return true;
    }
    if (!value.is_string()) {
        problem = "expected a path inside the content folder";
        return false;
    }
    const std::optional<AssetFile> file = ResolveAssetFile(value.get_ref<const std::string&>(), problem);
    if (!file) return false;
    problem = LoadClipAsset(out, *file);
    return problem.empty();
}

}  // namespace engine
