#pragma once
// An object the player activates by tapping it within reach: a letter opens the letter view with its
// text; a hiding place hides the player and switches the view to the camera inside it. A special hiding
// place moves a player standing above height 0 to a fixed point instead. Saves nothing.

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class AudioSource;
class Text;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class PlayerInteraction;

class Interactable : public engine::Behaviour {
public:
    // A letter.
    bool isLetter = false;
    engine::Ref<engine::Text> letterUI;  // the view's text; the view is the text's parent's parent
    std::string message;                 // replaced with the selected language's text
    engine::Ref<engine::AudioSource> sound;

    // A hiding place.
    bool isHidingPlace = false;
    engine::Ref<engine::GameObject> cam;            // the camera inside, active while the player hides here
    engine::Ref<engine::Transform> spawnTransform;  // where the body waits and comes out, and its facing
    static inline engine::Ref<engine::GameObject> activeCam;  // the hiding camera in use
    bool specialHide = false;
    engine::Vec3 specialPlace{0.0f};  // where a special hiding place puts a body above height 0

    // A tap that hit this object at `hitPos`, within the player's reach.
    void Activate(engine::Vec3 hitPos);

private:
    engine::Sequence OpenLetter();
    void MoveToSpecialPlace(PlayerInteraction& player);
    void HideInside(PlayerInteraction& player);

    engine::Ref<PlayerInteraction> player_;  // found at the first activation of a hiding place
};

void RegisterInteractable(engine::TypeRegistry& registry);

}  // namespace game
