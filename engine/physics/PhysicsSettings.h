#pragma once
// Placed once in a scene: sets the global physics settings when it wakes. A scene loaded without one
// runs with the defaults (the physics world resets them when it is created).

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

class PhysicsSettings : public Component {
public:
    bool queriesHitTriggers = false;
    Vec3 gravity = Physics::kDefaultGravity;

    void Awake() override;
};

void RegisterPhysicsSettings(TypeRegistry& registry);

}  // namespace engine
