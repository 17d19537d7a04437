#pragma once
// Moves its object up and down in a sine wave while the movement axes are deflected and holds it at a
// fixed local height while they rest. The phase advances per frame, not per second. Saves nothing.

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class HeadBobber : public engine::Behaviour {
public:
    // Phase of the wave in radians, kept in [0, 2π].
    float timer = 0.0f;

    // Configured in the scene.
    float bobbingSpeed = 0.18f;  // phase advance per frame, radians
    float bobbingAmount = 0.2f;  // amplitude at full deflection, units
    float midpoint = 2.0f;       // local height at rest, units

    void Update() override;
};

void RegisterHeadBobber(engine::TypeRegistry& registry);

}  // namespace game
