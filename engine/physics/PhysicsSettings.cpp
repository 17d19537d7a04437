#include "engine/physics/PhysicsSettings.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace engine {

void PhysicsSettings::Awake() {
    // The world resets the settings to the defaults when it is made: make sure that has happened.
    scene().System<PhysicsWorld>();
    Physics::queriesHitTriggers = queriesHitTriggers;
    Physics::gravity = gravity;
}

void RegisterPhysicsSettings(TypeRegistry& registry) {
    registry.Add<PhysicsSettings>("PhysicsSettings")
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .Field("gravity", &PhysicsSettings::gravity)
        .Static("queriesHitTriggers", &Physics::queriesHitTriggers)
        .Static("gravity", &Physics::gravity);
}

}  // namespace engine
