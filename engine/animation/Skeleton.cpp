/*
 * Looks clips up by exact name; among duplicates the first one wins.
 */
#include "engine/animation/Skeleton.h"

namespace engine {

const ModelClip* AnimatedModel::FindClip(std::string_view name) const {
    for (const ModelClip& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

}  // namespace engine
