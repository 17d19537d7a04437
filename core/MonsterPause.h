#pragma once
// What the pause panel needs of the monster: to hold it while the panel is shown and release it after.
// The monster's behaviour derives from this beside NoiseListener, so the menus hold it without knowing
// the enemy's class.

namespace game {

class MonsterPause {
public:
    // true holds the monster where it is; false lets it go on.
    virtual void PauseEnemy(bool paused) = 0;

protected:
    ~MonsterPause() = default;
};

}  // namespace game
