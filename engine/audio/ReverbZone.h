#pragma once
// A space with its own reverb: a box (or a sphere, when `radius` is set) around the object, and the
// character of the room. The reverb of a zone fades in from dry at its edge to full at `fadeWidth`
// inside, so walking between rooms blends one into the next; zones that should cross-fade overlap by
// their fade widths. What the listener hears is worked out every frame by the audio system (ReverbMix).

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

enum class ReverbPreset { SmallRoom, Hall, Cellar, StoneCorridor };
inline constexpr int kReverbPresetCount = 4;

class ReverbZone : public Behaviour {
public:
    ReverbPreset preset = ReverbPreset::SmallRoom;
    Vec3 size{10.0f};        // the box's full extents along the object's axes (scale not applied)
    float radius = 0.0f;     // above 0: a sphere of this radius instead of the box
    float fadeWidth = 2.0f;  // from the edge inwards, over which the reverb rises from none to full

    // How far `point` lies inside the edge (0 on it, negative outside).
    float DepthInside(Vec3 point) const;
    // This zone's share of the reverb heard at `point`: 0 at the edge and outside, 1 from `fadeWidth` in.
    float Weight(Vec3 point) const;

    void OnEnable() override;
    void OnDisable() override;
};

// The reverb heard at one point: each preset's share, summing to at most 1; the rest is dry.
struct ReverbMix {
    std::array<float, kReverbPresetCount> weights{};

    float weight(ReverbPreset preset) const { return weights[static_cast<int>(preset)]; }
    float wet() const;
    bool operator==(const ReverbMix&) const = default;
};

// The mix at `listener` of `zones`: a preset's share is its strongest zone there (nested zones of one
// preset do not add up), and shares of overlapping presets are scaled down to sum to 1.
ReverbMix MixReverb(Vec3 listener, const std::vector<ReverbZone*>& zones);

void RegisterReverbZone(TypeRegistry& registry);

}  // namespace engine
