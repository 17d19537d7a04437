#pragma once
// Floating on-screen controls: when the primary pointer goes down, the input area serving that half of
// the screen jumps so that its pivot lies under the finger. The right control set moves with the left
// half and looks with the right; the left set the other way round. No sizes or limits: an area may end
// partly off screen.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace game {

class FreeMoveInput : public engine::Behaviour {
public:
    // Configured in the scene.
    engine::Ref<engine::RectTransform> moveInputRight;
    engine::Ref<engine::RectTransform> lookInputRight;
    engine::Ref<engine::RectTransform> moveInputLeft;
    engine::Ref<engine::RectTransform> lookInputLeft;

    void Update() override;

    // Moves `area` so that its pivot lies at `pixel` on the screen.
    static void PlacePivotAt(engine::RectTransform& area, engine::Vec2 pixel);
};

void RegisterFreeMoveInput(engine::TypeRegistry& registry);

}  // namespace game
