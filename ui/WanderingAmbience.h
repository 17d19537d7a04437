#pragma once
// Moves its object around the navigation mesh on its own, over the monster's roaming box: a new random
// whole-number destination whenever the last one is reached, given up 3 s after choosing it when the way
// to it is not complete. What the object carries (a travelling sound) is scene content.

#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class NavMeshAgent;
class TypeRegistry;
}  // namespace engine

namespace game {

class WanderingAmbience : public engine::Behaviour {
public:
    engine::Ref<engine::NavMeshAgent> agent;  // configured in the scene

    engine::NavMeshPath path;  // reused for every path check

    void Start() override;

private:
    engine::Sequence Tick();
};

void RegisterWanderingAmbience(engine::TypeRegistry& registry);

}  // namespace game
