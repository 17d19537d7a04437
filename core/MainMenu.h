#pragma once
// The main menu: offers to continue when a saved game exists, else only a new game, starts the game scene
// and sets the two process-wide settings from its toggles. It also holds those settings and the clearing
// of the saved game.
//
// Save keys: reads "continue" (1 offers to continue) when first enabled; NewGame and NewPractice delete
// every entry, NewPractice then writes "practice" = 1, which ContinueGame reads.

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Toggle;
class TypeRegistry;
}  // namespace engine

namespace game {

class MainMenu : public engine::Behaviour {
public:
    // Process-wide settings, never stored: every launch starts with sound on and the right control set.
    static inline bool sound = true;      // false: all sound is paused through the listener
    static inline bool rightLeft = true;  // true: the right control set; false: the left one
    // The game in play is a practice game: the monster roams and chases but never catches. Chosen by
    // NewPractice, kept in the saved game ("practice") so that a continued game keeps its mode, and held
    // here for the catch and for the reports of a win after the escape has cleared the store.
    static inline bool practice = false;

    // Configured in the scene.
    engine::Ref<engine::Toggle> soundUI;
    engine::Ref<engine::Toggle> rightLeftUI;
    engine::Ref<engine::GameObject> continueUI;  // shown when a saved game exists
    engine::Ref<engine::GameObject> newGameUI;   // shown otherwise

    // Deletes every entry of the saved game but the caption setting (CaptionSetting). GameTimer::playTime
    // keeps its value, so a won game's time can still be reported after the escape has cleared the store.
    static void ClearData();

    // Unpauses all sound, shows the settings in the toggles and the group that fits the saved game.
    void Start() override;

    void NewGame();
    // A new game in practice mode.
    void NewPractice();
    void ContinueGame();
    // Copy the toggle's state into its setting.
    void ToggleSound();
    void ToggleRightLeft();
};

void RegisterMainMenu(engine::TypeRegistry& registry);

}  // namespace game
