#pragma once
// The two calls a component with a clip field registers it with:
//
//   .Asset("openSound", [](const Door& d) { return ClipAssetPath(d.openSound); },
//          [](Door& d, const AssetFile& file) { return LoadClipAsset(d.openSound, file); })
//
// and, for lists and tables of clips, a value codec: a `std::vector<AudioClipPtr>` or a
// `std::map<std::string, std::vector<AudioClipPtr>>` registers with .Field, each clip written as its path.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/registry/AssetFile.h"
#include "engine/registry/ValueCodec.h"

namespace engine {

// Loads the clip of `file` into `clip`; the problem naming the file, or "" when loaded.
std::string LoadClipAsset(AudioClipPtr& clip, const AssetFile& file);
// The clip's path as the scene gave it; "" for none.
std::string ClipAssetPath(const AudioClipPtr& clip);

// A clip inside a list or table: its path inside the content folder, or null for none.
template <>
struct ValueCodec<AudioClipPtr> {
    static bool Read(const Json& value, AudioClipPtr& out, const ValueContext& context, std::string& problem);
    static Json Write(const AudioClipPtr& value, const ValueContext&) {
        return value ? Json(value->name()) : Json(nullptr);
    }
};

}  // namespace engine
