#pragma once
// The win scene's timeline: full listener volume at once, the win and the play time reported after 30 s,
// back to the menu after 90 s. The listener pause is left alone, so with sound off the scene stays silent.

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class WinScene : public engine::Behaviour {
public:
    void Start() override;
    // Reports the win, then the play time, through GPGSManager::main.
    void ReportWin();
    void Restart();
};

void RegisterWinScene(engine::TypeRegistry& registry);

}  // namespace game
