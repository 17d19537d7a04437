#pragma once
// The lose scene's timeline: all sound paused and the loss reported after 20 s, back to the menu after
// 25 s (the menu unpauses the sound).

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class LoseScene : public engine::Behaviour {
public:
    void Start() override;
    // Pauses all sound, whatever the setting, and reports the loss through GPGSManager::main.
    void ReportLoss();
    void ReturnToMenu();
};

void RegisterLoseScene(engine::TypeRegistry& registry);

}  // namespace game
