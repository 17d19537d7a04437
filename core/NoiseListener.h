#pragma once
// What an item's impact needs of the monster: where it stands, how far it hears, and where to send it.
// The monster's behaviour derives from this, so items reach it without knowing the enemy's class.

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace game {

class NoiseListener : public engine::Behaviour {
public:
    // Impacts closer than this (units) are heard.
    virtual float HearingRadius() const = 0;
    // Sends the monster toward a heard impact at `point`.
    virtual void NewDestination(engine::Vec3 point) = 0;
};

}  // namespace game
