#include "engine/audio/ClipAsset.h"

namespace engine {

std::string LoadClipAsset(AudioClipPtr& clip, const AssetFile& file) {
    std::string problem;
    clip = AudioClip::Load(file.path, file.relative, problem);
    return problem;
}

std::string ClipAssetPath(const AudioClipPtr& clip) {
    return clip ? clip->name() : std::string();
}

}  // namespace engine
