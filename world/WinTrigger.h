#pragma once
// The exit: when the player walks into its trigger volume holding the item named "Key", the exit door
// opens and the player's escape starts. Each qualifying entry starts both again. Saves nothing.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "world/OpenDoor.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class WinTrigger : public engine::Behaviour {
public:
    engine::Ref<OpenDoor> door;  // the exit door

    void OnTriggerEnter(engine::Collider& other) override;
};

void RegisterWinTrigger(engine::TypeRegistry& registry);

}  // namespace game
