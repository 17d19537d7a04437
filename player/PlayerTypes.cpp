#include "player/PlayerTypes.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobber.h"
#include "player/HeldItem.h"
#include "player/HoldTorch.h"
#include "player/Interactable.h"
#include "player/PlayerInteraction.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
    registry.Add<HeldItem>("HeldItem")
        .Field("id", &HeldItem::id)
        .Field("id2", &HeldItem::id2)
        .Field("target", &HeldItem::target)
        .Field("rb", &HeldItem::rb)
        .Field("col", &HeldItem::col)
        .Field("hidingPlace", &HeldItem::hidingPlace)
        .Field("collisionSound", &HeldItem::collisionSound)
        .Field("masterKey", &HeldItem::masterKey)
        .Field("player", &HeldItem::player)
        .Field("startingItem", &HeldItem::startingItem)
        .Field("enemy", &HeldItem::enemy)
        .Field("lastSound", &HeldItem::lastSound)
        .SaveKeyField("id")
        .SaveKeyField("id2");

    registry.Add<PlayerInteraction>("PlayerInteraction")
        .Field("lives", &PlayerInteraction::lives)
        .Field("torch", &PlayerInteraction::torch)
        .Field("heldItem", &PlayerInteraction::heldItem)
        .Field("hidingPlaceUI", &PlayerInteraction::hidingPlaceUI)
        .Field("DropItemUI", &PlayerInteraction::DropItemUI)
        .Field("throwItemUI", &PlayerInteraction::throwItemUI)
        .Field("blackScreen", &PlayerInteraction::blackScreen)
        .Field("daysLeftText", &PlayerInteraction::daysLeftText)
        .Field("deathTarget", &PlayerInteraction::deathTarget)
        .Field("enemy", &PlayerInteraction::enemy)
        .Field("hidingSound", &PlayerInteraction::hidingSound)
        .Field("pickingUpSound", &PlayerInteraction::pickingUpSound)
        .Field("throwingSound", &PlayerInteraction::throwingSound)
        .Field("startPosition", &PlayerInteraction::startPosition)
        .Field("interactionEnabled", &PlayerInteraction::interactionEnabled)
        .Field("letterUI", &PlayerInteraction::letterUI)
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

    registry.Add<Interactable>("Interactable")
        .Field("isLetter", &Interactable::isLetter)
        .Field("letterUI", &Interactable::letterUI)
        .Field("message", &Interactable::message)
        .Field("sound", &Interactable::sound)
        .Field("isHidingPlace", &Interactable::isHidingPlace)
        .Field("cam", &Interactable::cam)
        .Field("spawnTransform", &Interactable::spawnTransform)
        .Field("specialHide", &Interactable::specialHide)
        .Field("specialPlace", &Interactable::specialPlace)
        .Static("activeCam", &Interactable::activeCam);

    registry.Add<HoldTorch>("HoldTorch")
        .Field("target", &HoldTorch::target)
        .Field("col", &HoldTorch::col)
        .Field("pickUpSound", &HoldTorch::pickUpSound)
        .Field("work", &HoldTorch::work)
        .Field("pos", &HoldTorch::pos)
        .Field("rot", &HoldTorch::rot)
        .Operation("ResetTorch", &HoldTorch::ResetTorch);

    registry.Add<FirstPersonController>("FirstPersonController")
        .Field("speed", &FirstPersonController::speed)
        .Field("gravity", &FirstPersonController::gravity)
        .Field("controller", &FirstPersonController::controller)
        .Field("yVelocity", &FirstPersonController::yVelocity)
        .Field("XSensitivity", &FirstPersonController::XSensitivity)
        .Field("YSensitivity", &FirstPersonController::YSensitivity)
        .Field("clampVerticalRotation", &FirstPersonController::clampVerticalRotation)
        .Field("MinimumX", &FirstPersonController::MinimumX)
        .Field("MaximumX", &FirstPersonController::MaximumX)
        .Field("smooth", &FirstPersonController::smooth)
        .Field("smoothTime", &FirstPersonController::smoothTime)
        .Field("characterTargetRot", &FirstPersonController::characterTargetRot)
        .Field("cameraTargetRot", &FirstPersonController::cameraTargetRot)
        .Field("_character", &FirstPersonController::_character)
        .Field("_camera", &FirstPersonController::_camera)
        .Field("headBobber", &FirstPersonController::headBobber)
        .Field("headBobberToggle", &FirstPersonController::headBobberToggle)
        .Field("climbingSpeed", &FirstPersonController::climbingSpeed)
        .Field("climbing", &FirstPersonController::climbing)
        .Field("colMax", &FirstPersonController::colMax)
        .Static("currentSpeed", &FirstPersonController::currentSpeed);

    registry.Add<HeadBobber>("HeadBobber")
        .Field("timer", &HeadBobber::timer)
        .Field("bobbingSpeed", &HeadBobber::bobbingSpeed)
        .Field("bobbingAmount", &HeadBobber::bobbingAmount)
        .Field("midpoint", &HeadBobber::midpoint);
}

}  // namespace game
