#pragma once
// The small mark at the centre of the screen, where a click lands while the pointer is captured: its
// image shows only then, in `usableColor` while a tap at the centre would take or activate something
// (see PlayerInteraction::CanUse) and in `idleColor` otherwise. Saves nothing.

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class TypeRegistry;
}  // namespace engine

namespace game {

class PlayerInteraction;

class Crosshair : public engine::Behaviour {
public:
    // Configured in the scene.
    engine::Ref<engine::Image> image;
    engine::Ref<PlayerInteraction> player;
    engine::Color idleColor{1.0f, 1.0f, 1.0f, 0.35f};
    engine::Color usableColor{1.0f, 0.85f, 0.5f, 0.9f};

    // After the frame's movement and turning, so the mark tells what the view now looks at.
    void LateUpdate() override;

private:
    bool CentreUsable() const;
};

void RegisterCrosshair(engine::TypeRegistry& registry);

}  // namespace game
