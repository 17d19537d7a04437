#pragma once
// What the exit needs of the player: the start of the escape sequence. The player's interaction
// implements it, so that the exit starts the escape without knowing how the escape runs.

namespace game {

class EscapeStarter {
public:
    virtual ~EscapeStarter() = default;

    // Starts the escape sequence (the way out, the fade and the win scene).
    virtual void StartWin() = 0;
};

}  // namespace game
