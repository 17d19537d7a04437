#include "player/PlayerInteraction.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/MainMenu.h"
#include "core/Monster.h"
#include "core/PresenceRead.h"
#include "core/SaveKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/FirstPersonController.h"
#include "player/HeldItem.h"
#include "player/HoldTorch.h"
#include "player/Interactable.h"

namespace game {
namespace {

constexpr float kReach = 3.0f;
// The drop and throw buttons' keys, on the keyboard and on a gamepad.
constexpr std::string_view kDropKeys[] = {"g", "gamepad b"};
constexpr std::string_view kThrowKeys[] = {"f", "gamepad x"};
constexpr float kKeyDestroyDelay = 0.1f;  // a used key lingers this long after it is let go

constexpr int kLoseScene = 2;
constexpr int kWinScene = 3;
// The death sequence's timeline, in seconds, and its per-frame blends (not scaled by the frame time).
constexpr float kDeathLook = 3.0f;
constexpr float kViewTurn = 0.2f;
constexpr float kMonsterPull = 0.7f;
constexpr float kFade = 1.0f;
constexpr float kLostBlack = 5.0f;
constexpr float kWakeBlack = 1.0f;
constexpr float kCaptionHold = 2.0f;
constexpr float kAfterCaption = 1.0f;
// The escape fades picture and sound out over this long; the sound is gone after a quarter of it.
constexpr float kEscapeFade = 10.0f;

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

template <std::size_t N>
bool AnyKeyDown(const std::string_view (&keys)[N]) {
    for (std::string_view key : keys) {
        if (engine::Input::GetKeyDown(key)) return true;
    }
    return false;
}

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

bool PlayerInteraction::CanUse(const engine::RaycastHit& hit) const {
    if (!interactionEnabled || (letterUI && letterUI->activeSelf())) return false;
    const engine::GameObject& object = hit.collider->gameObject();
    const bool usable = object.GetComponent<game::HeldItem>() || object.GetComponent<Interactable>();
    return usable && glm::distance(transform().position(), hit.point) < kReach;
}

void PlayerInteraction::Update() {
    if (interactionEnabled) {
        if (AnyKeyDown(kDropKeys)) DropItem();
        if (AnyKeyDown(kThrowKeys)) ThrowItem();
    }
    if (!engine::Input::GetMouseButtonDown(0)) return;

    // The press's ray from the main camera through the pointer, cast once for the whole frame.
    engine::RaycastHit hit;
    if (!engine::Physics::PressHit(hit) || !CanUse(hit)) return;
    const engine::GameObject& tapped = hit.collider->gameObject();
    // An object that carries an item is taken, never activated.
    if (auto* item = tapped.GetComponent<game::HeldItem>()) {
        SwapHeldItem(*item);
        return;
    }
    tapped.GetComponent<Interactable>()->Activate(hit.point);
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

bool PlayerInteraction::UseKeyFor(std::string_view keyId) {
    engine::GameObject* key = HeldItem();
    if (!key || HeldItemID() != keyId) return false;
    UseKey();
    scene().Destroy(*key, kKeyDestroyDelay);
    return true;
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

void PlayerInteraction::EnableController(bool enabled) {
    gameObject().GetComponent<FirstPersonController>()->enabled = enabled;
}

void PlayerInteraction::StartNextDay() {
    StartSequence(NextDay());
}

void PlayerInteraction::StartWin() {
    if (escaping_) return;
    escaping_ = true;
    StartSequence(Win());
}

engine::Sequence PlayerInteraction::NextDay() {
    engine::Store::SetInt(SaveKeys::kLives, lives - 1);
    lives = lives - 1;
    // Any count of days at or below zero is used up: a stored "lives" of 0 or less must still lose.
    const bool fail = lives <= 0;
    if (fail) MainMenu::ClearData();
    interactionEnabled = false;
    EnableController(false);
    ForceDrop();

    engine::Transform& view = engine::Camera::main()->transform();
    engine::Vec3 toMonster = enemy->position() - view.position();
    toMonster.y = 0.0f;
    const engine::Quat facingMonster = engine::LookRotation(toMonster, engine::kUp);
    float t = 0.0f;
    while (t < kDeathLook) {
        t += engine::Time::deltaTime();
        view.SetRotation(engine::Lerp(view.rotation(), facingMonster, kViewTurn));
        enemy->SetPosition(engine::Lerp(enemy->position(), deathTarget->position(), kMonsterPull));
        enemy->SetRotation(engine::Lerp(enemy->rotation(), deathTarget->rotation(), kMonsterPull));
        co_await engine::NextFrame();
    }
    t = 0.0f;
    while (t < kFade) {
        t += engine::Time::deltaTime();
        blackScreen->color = {0.0f, 0.0f, 0.0f, t};
        co_await engine::NextFrame();
    }
    if (fail) {
        co_await engine::Seconds(kLostBlack);
        engine::SceneManager::LoadScene(kLoseScene);
    }

    transform().SetPosition(startPosition);
    co_await engine::NextFrame();
    interactionEnabled = true;
    EnableController(true);
    torch->ResetTorch();
    co_await engine::Seconds(kWakeBlack);

    t = 0.0f;
    daysLeftText->text = lives < 2 ? std::string("1 Day Left") : std::to_string(lives) + " Days Left";
    while (t < kFade) {
        t += engine::Time::deltaTime();
        daysLeftText->color = {1.0f, 1.0f, 1.0f, t};
        co_await engine::NextFrame();
    }
    co_await engine::Seconds(kCaptionHold);
    daysLeftText->color = engine::Color::Clear();
    co_await engine::Seconds(kAfterCaption);
    blackScreen->color = engine::Color::Clear();
    daysLeftText->color = engine::Color::Clear();
    enemy->gameObject().GetComponent<Monster>()->EndDeathSequence();
}

engine::Sequence PlayerInteraction::Win() {
    EnableController(false);
    float a = 0.0f;
    while (a < kEscapeFade) {
        // 1 - 0.4 a from the time before this frame's step: silent from 2.5 s on, below 0 after that.
        engine::AudioListener::volume = a / -10.0f * 4.0f + 1.0f;
        a += engine::Time::deltaTime();
        blackScreen->color = {0.0f, 0.0f, 0.0f, a};
        co_await engine::NextFrame();
    }
    // Cleared only now, in the frame that asks for the win scene: a quit or a crash during the fade
    // keeps the saved game, so the escape can be made again.
    MainMenu::ClearData();
    engine::SceneManager::LoadScene(kWinScene);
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
        .Operation("HideSound", &PlayerInteraction::HideSound)
        .Operation("StartNextDay", &PlayerInteraction::StartNextDay)
        .Operation("StartWin", &PlayerInteraction::StartWin)
        .ReadOnly("escaping", &PlayerInteraction::Escaping);
}

}  // namespace game
