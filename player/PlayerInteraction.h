#pragma once
// The player's hub, on the body: the days left, the single hand slot, taps that take items or activate
// letters and hiding places, the drop and throw buttons (also keys G and F, gamepad B and X), keys used at
// doors, and hiding.
//
// Save keys: writes "continue" = 1 when the game scene starts; reads "lives" (presence read) then and
// writes it at each catch. A lost or won game clears the saved game.

#include <string_view>

#include "core/EscapeStarter.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class CharacterController;
class Image;
struct RaycastHit;
class Text;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace game {

class HeldItem;
class HoldTorch;

class PlayerInteraction : public engine::Behaviour, public EscapeStarter {
public:
    int lives = 14;  // days left
    engine::Ref<HoldTorch> torch;
    engine::Ref<game::HeldItem> heldItem;  // the carried item, or none

    // Controls and captions.
    engine::Ref<engine::GameObject> hidingPlaceUI;  // shown while hidden
    engine::Ref<engine::GameObject> DropItemUI;     // shown while an item is carried
    engine::Ref<engine::GameObject> throwItemUI;    // shown while an item is carried
    engine::Ref<engine::Image> blackScreen;
    engine::Ref<engine::Text> daysLeftText;

    // The monster's killing pose and the monster itself.
    engine::Ref<engine::Transform> deathTarget;
    engine::Ref<engine::Transform> enemy;

    // Sounds.
    engine::Ref<engine::AudioSource> hidingSound;
    engine::Ref<engine::AudioSource> pickingUpSound;
    engine::Ref<engine::AudioSource> throwingSound;

    engine::Vec3 startPosition{0.0f};          // where the body stood when the scene started
    bool interactionEnabled = true;            // taps are handled only while set
    engine::Ref<engine::GameObject> letterUI;  // the letter view; taps are ignored while it is active

    // Whether a tap that hit `hit` would take an item or activate an interactable now: interaction is on,
    // no letter is open, and the hit point is within reach of the body.
    bool CanUse(const engine::RaycastHit& hit) const;

    // The object name of the carried item, or empty when nothing is carried.
    std::string_view HeldItemID() const;
    // The carried item's object, or nullptr when nothing is carried.
    engine::GameObject* HeldItem() const;

    // Puts an item restored at creation into the hand, without a sound and leaving the buttons alone.
    void SavedItem(game::HeldItem& item);
    // Consumes the carried item as a key: recorded as used up (unless a master key) and let go.
    void UseKey();
    // A barrier, ladder place or key-placement event uses the key it needs: only when the carried item's
    // id is `keyId` is it consumed (UseKey) and its object destroyed 0.1 s later. Empty hands or any other
    // item: nothing happens, so a key the player still needs elsewhere is never lost. True if consumed.
    bool UseKeyFor(std::string_view keyId);
    // The drop button: lets go of the item unless something is in the way.
    void DropItem();
    // The throw button: throws the item; when the throw is blocked, drops it if it can.
    void ThrowItem();
    // Lets the carried item fall where it is.
    void ForceDrop();

    // Hiding: the body, the carried item and a taken torch go inactive and the hiding controls show. A
    // relay on the controls, added at Awake, still passes a loss of focus on to the hidden item.
    void Hide();
    // The leave button: brings the body, item and torch back and switches the hiding camera off.
    void UnHide();
    // A special hide: switches the body's capsule off and plays the hiding sound; the caller moves the
    // body and switches the capsule on again.
    void HideSound();

    // The monster's catch: starts the death and next-day sequence.
    void StartNextDay();
    // The exit: starts the escape, once; a second entry into the exit changes nothing.
    void StartWin() override;
    // The escape has begun: the game is won and the monster can no longer catch the player.
    bool Escaping() const { return escaping_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SwapHeldItem(game::HeldItem& item);
    // Empties the hand and hides both buttons.
    void LetGo();
    void ShowItemButtons(bool shown);
    void PlayHidingSound(float pitch, float volume);
    void EnableController(bool enabled);
    engine::Sequence NextDay();
    engine::Sequence Win();

    engine::Ref<engine::CharacterController> controller_;
    bool escaping_ = false;
};

void RegisterPlayerInteraction(engine::TypeRegistry& registry);

}  // namespace game
