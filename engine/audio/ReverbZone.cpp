/*
 * Works out how strongly each zone is heard at a point and merges the zones into one weight per
 * preset. DepthInside feeds Weight, which MixReverb calls for each zone that AudioSystem holds.
 */
#include "engine/audio/ReverbZone.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/audio/AudioSystem.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

float ReverbZone::DepthInside(Vec3 point) const {
    const Vec3 offset = point - transform().position();
    if (radius > 0.0f) return radius - glm::length(offset);
    // The conjugate of a unit quaternion is its inverse, so this turns the offset into the box's
    // own axes.
    const Vec3 local = glm::conjugate(transform().rotation()) * offset;
    const Vec3 depth = 0.5f * size - glm::abs(local);
    // The nearest face decides: in a box of size 10, local (4, 0, 0) gives depths 1, 5 and 5, so
    // 1. One negative axis is enough to be outside.
    return std::min({depth.x, depth.y, depth.z});
}

float ReverbZone::Weight(Vec3 point) const {
    const float depth = DepthInside(point);
    if (depth <= 0.0f) return 0.0f;
    // No fade means full reverb anywhere inside, and avoids dividing by 0.
    if (fadeWidth <= 0.0f) return 1.0f;
    return std::min(depth / fadeWidth, 1.0f);
}

void ReverbZone::OnEnable() {
    scene().System<AudioSystem>().Add(*this);
}

void ReverbZone::OnDisable() {
    if (AudioSystem* system = scene().FindSystem<AudioSystem>()) system->Remove(*this);
}

float ReverbMix::wet() const {
    return std::accumulate(weights.begin(), weights.end(), 0.0f);
}

ReverbMix MixReverb(Vec3 listener, const std::vector<ReverbZone*>& zones) {
    ReverbMix mix;
    for (const ReverbZone* zone : zones) {
        // The preset's enum value is the index into the weights.
        float& share = mix.weights[static_cast<int>(zone->preset)];
        share = std::max(share, zone->Weight(listener));
    }
    // Shares of 1 and 0.5 sum to 1.5 and become about 0.67 and 0.33; sums up to 1 stay as they
    // are, leaving the rest dry.
    if (const float wet = mix.wet(); wet > 1.0f) {
        for (float& share : mix.weights) share /= wet;
    }
    return mix;
}

void RegisterReverbZone(TypeRegistry& registry) {
    registry.Add<ReverbZone>("ReverbZone")
        .Enum("preset", &ReverbZone::preset,
              {{"SmallRoom", ReverbPreset::SmallRoom},
               {"Hall", ReverbPreset::Hall},
               {"Cellar", ReverbPreset::Cellar},
               {"StoneCorridor", ReverbPreset::StoneCorridor}})
        .Field("size", &ReverbZone::size)
        .Field("radius", &ReverbZone::radius)
        .Field("fadeWidth", &ReverbZone::fadeWidth);
}

}  // namespace engine
