#pragma once
// The in-game pause panel: while shown it holds the monster; it carries the sound, handedness, head-bob
// and control-brightness settings, and offers to resume or to quit. Scene time runs on while it is shown.

#include <vector>

#include "core/NoiseListener.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Toggle;
class TypeRegistry;
}  // namespace engine

namespace game {

class HeadBobber;

class PauseMenu : public engine::Behaviour {
public:
    // Configured in the scene.
    engine::Ref<NoiseListener> enemy;  // the monster, held through its MonsterPause side
    engine::Ref<engine::GameObject> pauseButton;
    engine::Ref<engine::Slider> opacitySlider;
    std::vector<engine::Ref<engine::Image>> opacityUI;  // the control images; from index 8 on never black
    engine::Ref<engine::Toggle> rightLeftToggle;
    engine::Ref<engine::Image> rightLeftOnUI;  // drawn only while the handedness switch is on
    engine::Ref<engine::GameObject> LeftUI;
    engine::Ref<engine::GameObject> rightUI;
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Toggle> headBobToggle;
    engine::Ref<HeadBobber> headBobber;

    // Shows the settings in the toggles, raising their change events as a user's change would.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ChangeOpacity();
    void RightLeftToggle();
    void SoundToggle();
    void HeadBobToggle();
    void Resume();
    // Leaves the game the way closing the window does: the run ends after this frame, the behaviours lose
    // focus (saving what they carry) and the store is checkpointed.
    void Quit();

private:
    // Holds or releases the monster when its object is active.
    void HoldMonster(bool hold);
};

void RegisterPauseMenu(engine::TypeRegistry& registry);

}  // namespace game
