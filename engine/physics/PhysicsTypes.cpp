/*
 * Registers the physics component types by passing one registry to each type's own registration
 * function in turn: the colliders, then the character controller, the rigidbody and the scene's
 * physics settings.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    RegisterBoxCollider(registry);
    RegisterSphereCollider(registry);
    RegisterCapsuleCollider(registry);
    RegisterMeshCollider(registry);
    RegisterCharacterController(registry);
    RegisterRigidbody(registry);
    RegisterPhysicsSettings(registry);
}

}  // namespace engine
