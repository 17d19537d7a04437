#pragma once
// The main menu. For now it holds the two process-wide settings and the clearing of the saved game.

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class MainMenu : public engine::Behaviour {
public:
    // Process-wide settings, never stored: every launch starts with sound on and the right control set.
    static inline bool sound = true;      // false: all sound is paused through the listener
    static inline bool rightLeft = true;  // true: the right control set; false: the left one

    // Deletes every entry of the saved game. GameTimer::playTime keeps its value, so a won game's time
    // can still be reported after the escape has cleared the store.
    static void ClearData();
};

void RegisterMainMenu(engine::TypeRegistry& registry);

}  // namespace game
