#pragma once
// The two calls a component with a clip field registers it with:
//
//   .Asset("openSound", [](const Door& d) { return ClipAssetPath(d.openSound); },
//          [](Door& d, const AssetFile& file) { return LoadClipAsset(d.openSound, file); })

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/registry/AssetFile.h"

namespace engine {

// Loads the clip of `file` into `clip`; the problem naming the file, or "" when loaded.
std::string LoadClipAsset(AudioClipPtr& clip, const AssetFile& file);
// The clip's path as the scene gave it; "" for none.
std::string ClipAssetPath(const AudioClipPtr& clip);

}  // namespace engine
