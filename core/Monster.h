#pragma once
// What the player's side needs of the monster: it hears impacts (NoiseListener), and the death sequence
// hands it back when it ends. The monster's behaviour derives from this, so the player's death sequence
// reaches it without knowing the enemy's class.

#include "core/NoiseListener.h"

namespace game {

class Monster : public NoiseListener {
public:
    // The end of a death sequence: switches the monster's navigation agent on again and then clears its
    // death-sequence flag, so that its hunting carries on in the next frame.
    virtual void EndDeathSequence() = 0;
};

}  // namespace game
