#pragma once
// A developer's overlay: the frame rate averaged over the last ten frames, as a whole number in the
// top-left corner. Entries not yet written count as 0, so the number climbs over the first ten frames.

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class AverageFPS : public engine::Behaviour {
public:
    std::vector<float> fps = std::vector<float>(10, 0.0f);  // frames per second of the last ten frames
    int i = 0;  // the entry written last; the first frame writes entry 1
    float averageFPS = 0.0f;

    // Updates the average and shows it as this frame's label.
    void Update() override;
};

void RegisterAverageFPS(engine::TypeRegistry& registry);

}  // namespace game
