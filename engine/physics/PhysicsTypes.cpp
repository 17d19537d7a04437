#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

// The fields every collider shares.
template <class T>
TypeBuilder<T> AddCollider(TypeRegistry& registry, std::string name) {
    TypeBuilder<T> builder = registry.Add<T>(std::move(name));
    builder.Field("isTrigger", &Collider::isTrigger)
        .Field("ignoreRaycast", &Collider::ignoreRaycast)
        .Field("navigationStatic", &Collider::navigationStatic);
    return builder;
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& registry) {
    AddCollider<BoxCollider>(registry, "BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    AddCollider<SphereCollider>(registry, "SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    AddCollider<CapsuleCollider>(registry, "CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    AddCollider<MeshCollider>(registry, "MeshCollider")
        .Field("vertices", &MeshCollider::vertices)
        .Field("indices", &MeshCollider::indices);

    registry.Add<CharacterController>("CharacterController")
        .Field("ignoreRaycast", &Collider::ignoreRaycast)
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("skinWidth", &CharacterController::skinWidth)
        .ReadOnly("isGrounded", &CharacterController::isGrounded)
        .ReadOnly("velocity", &CharacterController::velocity);

    registry.Add<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);

    registry.Add<PhysicsSettings>("PhysicsSettings")
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .Field("gravity", &PhysicsSettings::gravity)
        .Static("queriesHitTriggers", &Physics::queriesHitTriggers)
        .Static("gravity", &Physics::gravity);
}

}  // namespace engine
