#pragma once
// A developer's stopwatch: key 3 marks a moment, key 4 writes the game-clock seconds since that mark to
// the debug log.

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class quickthingtest : public engine::Behaviour {
public:
    float pressed = 0.0f;   // game time of the last press of 3
    float released = 0.0f;  // game time of the last press of 4

    void Update() override;
};

void RegisterQuickThingTest(engine::TypeRegistry& registry);

}  // namespace game
