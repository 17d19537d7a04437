#pragma once
// A switch that the player taps from close by: it drops, vanishes after 0.4 s and starts the opening of
// its OpenDoor, as a gate or as a door. It is used once.
//
// Scene structure: a rigid body (kinematic until used), a visible mesh and the box collider that
// receives taps, on its own object.
//
// Save keys: writes its object name = 1 when used; reads it (default 666) when first enabled, and 1
// removes the switch (its barrier restores itself from its own save id).

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "world/OpenDoor.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class ActivateDoor : public engine::Behaviour {
public:
    bool isGate = false;  // open `door` as a gate (true) or as a door (false)
    engine::Ref<OpenDoor> door;
    bool activated = false;  // used; further taps are ignored

    engine::Sequence Activate();

    void Start() override;
    void OnMouseDown() override;
};

void RegisterActivateDoor(engine::TypeRegistry& registry);

}  // namespace game
