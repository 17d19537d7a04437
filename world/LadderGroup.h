#pragma once
// Chooses, once per saved game, which one of several alternative placements (its children) is used, by
// activating that child only; the others stay as the scene has them.
//
// Save keys: reads its object name (default 666, absent) at creation: a stored index is the choice;
// otherwise the index drawn at random stands. Writes the index in use at every creation.

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class LadderGroup : public engine::Behaviour {
public:
    int rand = 0;  // the chosen child index

    void Awake() override;
};

void RegisterLadderGroup(engine::TypeRegistry& registry);

}  // namespace game
