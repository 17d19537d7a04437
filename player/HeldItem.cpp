/*
 * Moves an item between the hand and the physics engine, with the component's enabled flag marking
 * the carried state. Awake settles from the save whether the item is gone, back in the hand or
 * left out; OnEnable takes it from physics and LateUpdate then trails the hold point. Drop, Throw
 * and ForceDrop all end in Release, which hands it back. From then on its impacts make the noise
 * that can call the monster.
 */
#include "player/HeldItem.h"

#include "core/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "player/PlayerInteraction.h"

namespace game {
namespace {

constexpr float kDropClearance = 0.75f;
constexpr float kThrowClearance = 1.5f;
constexpr float kThrowForce = 600.0f;
constexpr int kMinTorque = 5;
constexpr int kMaxTorqueExclusive = 11;
constexpr float kFollowBlend = 0.1f;
constexpr float kSoundInterval = 0.1f;
constexpr float kFullVolumeSpeedSquared = 150.0f;
constexpr float kHeardSpeedSquared = 100.0f;

}  // namespace

// The order sets the precedence: used up beats carried, and carried beats the starting item rule.
// Without the second return a carried starting item would be switched off in a continued game.
void HeldItem::Awake() {
    if (engine::Store::GetInt(id, 0) == 1) {
        scene().Destroy(gameObject());
        return;
    }
    if (engine::Store::GetInt(id2, 0) == 1) {
        player->SavedItem(*this);
        return;
    }
    if (startingItem && engine::Store::GetInt(SaveKeys::kContinue, 0) == 1) gameObject().SetActive(false);
}

// Enabling the component is what begins carrying. The body turns kinematic so that gravity and
// collisions do not work against the position LateUpdate sets.
void HeldItem::OnEnable() {
    rb->isKinematic = true;
    col->enabled = false;
    if (hidingPlace) {
        // The first collider found on the object need not be `col`, hence the separate switch.
        if (auto* first = gameObject().GetComponent<engine::Collider>()) first->enabled = false;
    }
}

void HeldItem::Start() {
    collisionSound = gameObject().GetComponent<engine::AudioSource>();
    rb->isKinematic = true;
    col->enabled = false;
}

void HeldItem::LateUpdate() {
    engine::Transform& self = transform();
    self.SetPosition(target->position());
    // The position is matched exactly, while the rotation closes about a tenth of the gap per
    // frame, so the item swings after the view.
    self.SetRotation(engine::Lerp(self.rotation(), target->rotation(), kFollowBlend));
}

// The ray starts at the hold point's parent but runs along the grandparent's forward, so `target`
// needs two levels above it; neither is tested for null.
bool HeldItem::BlockedWithin(float distance) const {
    const engine::Transform& aim = *target->parent();
    return engine::Physics::Raycast(aim.position(), aim.parent()->forward(), distance);
}

void HeldItem::Release() {
    rb->isKinematic = false;
    col->enabled = true;
    // Stops LateUpdate, which would otherwise pull the item back to the hand each frame.
    enabled = false;
}

bool HeldItem::Drop() {
    if (BlockedWithin(kDropClearance)) return false;
    Release();
    return true;
}

bool HeldItem::Throw() {
    if (BlockedWithin(kThrowClearance)) return false;
    // Has to come before the forces, since a kinematic body does not respond to them.
    Release();
    const engine::Transform& aim = *target->parent();
    rb->AddForce(aim.forward() * kThrowForce, engine::ForceMode::Force);
    // Whole numbers from 5 to 10, as the upper bound is exclusive.
    const int spin = engine::Random::Range(kMinTorque, kMaxTorqueExclusive);
    rb->AddTorque(aim.right() * static_cast<float>(spin), engine::ForceMode::Force);
    return true;
}

void HeldItem::ForceDrop() {
    Release();
}

void HeldItem::KeyUsed() {
    // Only the record is written here; the object goes when a later Awake reads it.
    if (!masterKey) engine::Store::SetInt(id, 1);
}

void HeldItem::OnCollisionEnter(const engine::Collision& collision) {
    // An item that has never been carried has no sound yet: its impacts stay silent and unheard.
    if (!collisionSound) return;
    const float speedSquared = glm::dot(collision.relativeVelocity, collision.relativeVelocity);
    const float now = engine::Time::time();
    // Impacts in quick succession share one sound, but each is still passed to DrawMonster below.
    if (now - lastSound > kSoundInterval) {
        // Volume grows with the square of the speed: 75 gives 0.5 and 150 gives 1.
        collisionSound->SetVolume(speedSquared / kFullVolumeSpeedSquared);
        collisionSound->Play();
        lastSound = now;
    }
    DrawMonster(speedSquared);
}

void HeldItem::DrawMonster(float impactSpeedSquared) {
    if (!enemy) enemy = scene().FindObjectOfType<NoiseListener>();
    if (!enemy) return;
    const engine::Vec3 here = transform().position();
    const engine::Vec3 offset = here - enemy->transform().position();
    const float radius = enemy->HearingRadius();
    // Both sides are squared, which saves the roots: the impact must be faster than 10 units per
    // second and strictly inside the hearing radius.
    if (glm::dot(offset, offset) < radius * radius && impactSpeedSquared > kHeardSpeedSquared) {
        enemy->NewDestination(here);
    }
}

void HeldItem::OnApplicationFocus(bool focused) {
    // The 0 matters as well: it clears an earlier 1, so an item since put down does not return to
    // the hand.
    if (!focused) engine::Store::SetInt(id2, player->heldItem == this ? 1 : 0);
}

// `enemy` can stay empty because DrawMonster looks for it; the required references are used
// without a test.
void RegisterHeldItem(engine::TypeRegistry& registry) {
    registry.Add<HeldItem>("HeldItem")
        .Field("id", &HeldItem::id)
        .Field("id2", &HeldItem::id2)
        .Field("target", &HeldItem::target)
        .Required()
        .Field("rb", &HeldItem::rb)
        .Required()
        .Field("col", &HeldItem::col)
        .Required()
        .Field("hidingPlace", &HeldItem::hidingPlace)
        .State("collisionSound", &HeldItem::collisionSound)
        .Field("masterKey", &HeldItem::masterKey)
        .Field("player", &HeldItem::player)
        .Required()
        .Field("startingItem", &HeldItem::startingItem)
        .Field("enemy", &HeldItem::enemy)
        .State("lastSound", &HeldItem::lastSound)
        .SaveKeyField("id")
        .SaveKeyField("id2");
}

}  // namespace game
