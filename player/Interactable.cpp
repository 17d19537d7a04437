/*
 * Carries out what activating a letter or a hiding place does. Activate chooses the branch: a
 * letter starts a sequence that fills, lays out and then reveals the letter view, while a hiding
 * place moves the player to a fixed spot or inside, where its own camera is switched on. The
 * static activeCam is shared by all instances and holds the camera last switched on this way.
 */
#include "player/Interactable.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/FirstPersonController.h"
#include "player/PlayerInteraction.h"

namespace game {
namespace {

constexpr float kHidingReach = 2.7f;
constexpr float kLetterShowDelay = 0.1f;

}  // namespace

void Interactable::Activate(engine::Vec3 hitPos) {
    // Tested first, so an object marked as both acts as a letter; letters have no reach test here.
    if (isLetter) {
        sound->Play();
        StartSequence(OpenLetter());
        return;
    }
    if (!isHidingPlace) return;
    // Looked up once and then kept. The scene must hold a player, as the result is dereferenced at
    // once.
    if (!player_) player_ = scene().FindObjectOfType<PlayerInteraction>();
    PlayerInteraction& player = *player_;
    const engine::Vec3 body = player.transform().position();
    // Measured to the point that was hit, not to the object's origin; exactly 2.7 still counts.
    if (glm::distance(body, hitPos) > kHidingReach) return;
    // The special place applies only from above height 0; at or below it the same object hides the
    // player inside.
    if (specialHide && body.y > 0.0f) {
        MoveToSpecialPlace(player);
    } else {
        HideInside(player);
    }
}

void Interactable::MoveToSpecialPlace(PlayerInteraction& player) {
    player.HideSound();
    player.transform().SetPosition(specialPlace);
    // Goes through the controller because it keeps its own target rotation and would turn a bare
    // transform back. The facing comes from spawnTransform although the position does not.
    player.gameObject().GetComponent<FirstPersonController>()->SetRotation(spawnTransform->rotation());
    player.gameObject().GetComponent<engine::CharacterController>()->enabled = true;
}

void Interactable::HideInside(PlayerInteraction& player) {
    player.Hide();
    cam->SetActive(true);
    activeCam = cam;
    player.transform().SetPosition(spawnTransform->position());
    player.gameObject().GetComponent<FirstPersonController>()->SetRotation(spawnTransform->rotation());
}

engine::Sequence Interactable::OpenLetter() {
    engine::Transform& text = letterUI->transform();
    // The view is two levels above the text, so that nesting must be kept.
    engine::GameObject& view = text.parent()->parent()->gameObject();
    view.SetActive(true);
    letterUI->text = message;
    auto& rect = *text.gameObject().GetComponent<engine::RectTransform>();
    // Runs after the message is set and before the height is read, so the size belongs to this
    // letter and not to the one shown before.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    // With a centred pivot this puts the text's top edge on its anchor, however long the letter is.
    const engine::Vec3 p = text.localPosition();
    const float h = rect.sizeDelta.y;
    // A height of 600 gives y = -300.
    text.SetLocalPosition({p.x, h > 0.0f ? -(h * 0.5f) : 0.0f, p.z});
    // The view is already active during this wait; its full opacity comes only afterwards.
    co_await engine::Seconds(kLetterShowDelay);
    view.GetComponent<engine::CanvasGroup>()->alpha = 1.0f;
}

// The conditions mirror the branches of Activate: each reference is required only for the kind of
// object that uses it.
void RegisterInteractable(engine::TypeRegistry& registry) {
    registry.Add<Interactable>("Interactable")
        .Field("isLetter", &Interactable::isLetter)
        .Field("letterUI", &Interactable::letterUI)
        .RequiredWhen("isLetter")
        .Field("message", &Interactable::message)
        .Field("sound", &Interactable::sound)
        .RequiredWhen("isLetter")
        .Field("isHidingPlace", &Interactable::isHidingPlace)
        .Field("cam", &Interactable::cam)
        .RequiredWhen("isHidingPlace")
        .Field("spawnTransform", &Interactable::spawnTransform)
        .RequiredWhen("isHidingPlace")
        .Field("specialHide", &Interactable::specialHide)
        .Field("specialPlace", &Interactable::specialPlace)
        .Static("activeCam", &Interactable::activeCam);
}

}  // namespace game
