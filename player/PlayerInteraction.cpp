#include "player/PlayerInteraction.h"

#include <optional>
#include <string>

#include "core/MainMenu.h"
#include "core/PresenceRead.h"
#include "core/SaveKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/HeldItem.h"
#include "player/HoldTorch.h"
#include "player/Interactable.h"

namespace game {
namespace {

constexpr float kReach = 3.0f;

// Hiding makes the body and the carried item inactive, so a loss of focus reaches neither and the item
// would not record that it is carried. Hide shows the hiding controls for as long as the player hides;
// this relay on them hands focus changes to a carried item that cannot hear them itself, and to no
// other, so an item is never saved twice.
class HiddenItemFocusRelay : public engine::Behaviour {
public:
    explicit HiddenItemFocusRelay(PlayerInteraction& player) : player_(player) {}

    void OnApplicationFocus(bool focused) override {
        const PlayerInteraction* player = player_.get();
        game::HeldItem* item = player ? player->heldItem.get() : nullptr;
        if (item && !item->gameObject().activeInHierarchy()) item->OnApplicationFocus(focused);
    }

private:
    engine::Ref<PlayerInteraction> player_;
};

}  // namespace

std::string_view PlayerInteraction::HeldItemID() const {
    const game::HeldItem* item = heldItem.get();
    return item ? std::string_view(item->gameObject().name) : std::string_view();
}

engine::GameObject* PlayerInteraction::HeldItem() const {
    const game::HeldItem* item = heldItem.get();
    return item ? &item->gameObject() : nullptr;
}

void PlayerInteraction::Awake() {
    controller_ = gameObject().GetComponent<engine::CharacterController>();
    hidingPlaceUI->AddComponent<HiddenItemFocusRelay>(*this);
}

void PlayerInteraction::Start() {
    engine::Store::SetInt(SaveKeys::kContinue, 1);
    if (const std::optional<int> storedLives = PresenceRead(SaveKeys::kLives)) lives = *storedLives;
    engine::AudioListener::pause = !MainMenu::sound;
    startPosition = transform().position();
}

void PlayerInteraction::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || !interactionEnabled) return;
    if (letterUI->activeSelf()) return;

    // The press's ray from the main camera through the pointer, cast once for the whole frame.
    engine::RaycastHit hit;
    if (!engine::Physics::PressHit(hit)) return;
    const engine::GameObject& tapped = hit.collider->gameObject();
    const bool withinReach = glm::distance(transform().position(), hit.point) < kReach;
    // An object that carries an item is taken or left alone, never activated.
    if (auto* item = tapped.GetComponent<game::HeldItem>()) {
        if (withinReach) SwapHeldItem(*item);
        return;
    }
    if (auto* interactable = tapped.GetComponent<Interactable>()) {
        if (withinReach) interactable->Activate(hit.point);
    }
}

void PlayerInteraction::SwapHeldItem(game::HeldItem& item) {
    pickingUpSound->Play();
    if (heldItem) {
        heldItem->ForceDrop();
        heldItem = nullptr;
    }
    item.enabled = true;
    heldItem = item;
    ShowItemButtons(true);
}

void PlayerInteraction::SavedItem(game::HeldItem& item) {
    item.enabled = true;
    heldItem = item;
}

void PlayerInteraction::DropItem() {
    if (heldItem && heldItem->Drop()) LetGo();
}

void PlayerInteraction::ThrowItem() {
    if (!heldItem) return;
    if (heldItem->Throw()) {
        throwingSound->Play();
        LetGo();
        return;
    }
    // Blocked: the item is dropped instead if it can be, and then counts as dropped.
    DropItem();
}

void PlayerInteraction::UseKey() {
    if (!heldItem) return;
    heldItem->KeyUsed();
    heldItem->ForceDrop();
    LetGo();
}

void PlayerInteraction::ForceDrop() {
    if (!heldItem) return;
    heldItem->ForceDrop();
    LetGo();
}

void PlayerInteraction::LetGo() {
    heldItem = nullptr;
    ShowItemButtons(false);
}

void PlayerInteraction::ShowItemButtons(bool shown) {
    DropItemUI->SetActive(shown);
    throwItemUI->SetActive(shown);
}

void PlayerInteraction::PlayHidingSound(float pitch, float volume) {
    hidingSound->pitch = pitch;
    hidingSound->SetVolume(volume);
    hidingSound->Play();
}

void PlayerInteraction::Hide() {
    PlayHidingSound(1.0f, 0.1f);
    if (heldItem) {
        ShowItemButtons(false);
        heldItem->gameObject().SetActive(false);
    }
    if (torch->work) torch->gameObject().SetActive(false);
    hidingPlaceUI->SetActive(true);
    gameObject().SetActive(false);
}

void PlayerInteraction::UnHide() {
    PlayHidingSound(0.5f, 0.01f);
    if (heldItem) {
        ShowItemButtons(true);
        heldItem->gameObject().SetActive(true);
    }
    if (torch->work) torch->gameObject().SetActive(true);
    gameObject().SetActive(true);
    if (Interactable::activeCam) Interactable::activeCam->SetActive(false);
}

void PlayerInteraction::HideSound() {
    controller_->enabled = false;
    PlayHidingSound(1.0f, 0.1f);
}

void RegisterPlayerInteraction(engine::TypeRegistry& registry) {
    registry.Add<PlayerInteraction>("PlayerInteraction")
        .RequireComponent<engine::CharacterController>()
        .Field("lives", &PlayerInteraction::lives)
        .Field("torch", &PlayerInteraction::torch)
        .Required()
        .State("heldItem", &PlayerInteraction::heldItem)
        .Field("hidingPlaceUI", &PlayerInteraction::hidingPlaceUI)
        .Required()
        .Field("DropItemUI", &PlayerInteraction::DropItemUI)
        .Required()
        .Field("throwItemUI", &PlayerInteraction::throwItemUI)
        .Required()
        .Field("blackScreen", &PlayerInteraction::blackScreen)
        .Field("daysLeftText", &PlayerInteraction::daysLeftText)
        .Field("deathTarget", &PlayerInteraction::deathTarget)
        .Field("enemy", &PlayerInteraction::enemy)
        .Field("hidingSound", &PlayerInteraction::hidingSound)
        .Required()
        .Field("pickingUpSound", &PlayerInteraction::pickingUpSound)
        .Required()
        .Field("throwingSound", &PlayerInteraction::throwingSound)
        .Required()
        .State("startPosition", &PlayerInteraction::startPosition)
        .Field("interactionEnabled", &PlayerInteraction::interactionEnabled)
        .Field("letterUI", &PlayerInteraction::letterUI)
        .Required()
        .ReadOnly("HeldItemID", [](const PlayerInteraction& p) { return std::string(p.HeldItemID()); })
        .Operation("UseKey", &PlayerInteraction::UseKey)
        .Operation("DropItem", &PlayerInteraction::DropItem)
        .Operation("ThrowItem", &PlayerInteraction::ThrowItem)
        .Operation("ForceDrop", &PlayerInteraction::ForceDrop)
        .Operation("Hide", &PlayerInteraction::Hide)
        .Operation("UnHide", &PlayerInteraction::UnHide)
        .Operation("HideSound", &PlayerInteraction::HideSound);
}

}  // namespace game
