/*
 * Handles places that accept a held item and change the scene when they are complete. A player's
 * entry is compared with keyName and goes to the placing method of the place's type, or to
 * Approach at a prisoner's door. Complete sets the activated flag and the store together; the flag
 * ends all further handling, and the stored 1 makes Start rebuild the result without sounds or
 * sequences. The gargoyle's move and the door's shaking run as sequences over many frames.
 * collisionCount is shared by the types, as the index of the next child for one and as a count of
 * approaches for another.
 */
#include "world/Update_SE.h"

#include "core/SaveKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "player/PlayerInteraction.h"

namespace game {
namespace {

constexpr int kGargoyleItems = 2;
constexpr float kGargoyleWait = 2.0f;      // seconds between the sounds and the move
constexpr float kGargoyleSpeed = 1.0f;     // units per second
constexpr float kGargoyleArrival = 0.1f;   // units
constexpr float kServingDistance = 3.5f;   // the item must come strictly closer
constexpr int kShakingApproach = 2;        // approaches that start a shake
constexpr float kNoteRegionMinX = 14.0f;   // the note shows for approaches beyond both, strictly
constexpr float kNoteRegionMinZ = 32.0f;
constexpr float kRestYaw = 90.0f;          // the cell door's rest orientation
// With a rest yaw of 90 a target above 90.75 bangs, so a maxShakeAngle of 0.75 or less gives a
// silent shake.
constexpr float kBangMargin = 0.75f;       // a target farther than this beyond the rest yaw bangs

}  // namespace

// Built here because Start already reads the count under this key: a saveId of "g1" gives "g1
// placed".
void Update_SE::Awake() { placedKey_ = saveId + " placed"; }

void Update_SE::Start() {
    if (engine::Store::GetInt(saveId, 0) != 1) {
        if (type == Type::Gargoyle) {
            // A stored count of 1 shows child 1 again, and the next item then raises the count to
            // 2 and completes the place.
            collisionCount = engine::Store::GetInt(placedKey_, 0);
            for (int child = 1; child <= collisionCount; ++child) ShowChild(child);
        }
        return;
    }
    activated = true;
    switch (type) {
        case Type::Lion:
            ShowChild(1);
            if (lionRevealKey) lionRevealKey->SetActive(true);
            break;
        case Type::Gargoyle:
            // Goes to the exact target position, while the live move stops as soon as it is within
            // kGargoyleArrival of it.
            transform().SetPosition(gargoyleTarget->transform().position());
            ShowChild(1);
            ShowChild(2);
            break;
        case Type::Prisoner:
            DisableBoxTriggers();
            ladderReveal->SetActive(true);
            break;
    }
}

void Update_SE::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (activated || !body.CompareTag("Player")) return;
    auto* player = body.GetComponent<PlayerInteraction>();
    if (!player) return;
    const engine::Vec3 from = body.transform().position();
    if (player->HeldItemID() == keyName) {
        // Counted before placing, since PlaceGargoyle uses the new value as the index of the child
        // to show.
        ++collisionCount;
        if (type == Type::Lion) PlaceLion(*player);
        if (type == Type::Gargoyle) PlaceGargoyle(*player);
        // The distance matters only to a Prisoner; the other two types have placed their item by
        // now. The return keeps a serving from also being handled as an approach, while a Prisoner
        // entry from 3.5 units or more goes on to Approach.
        if (glm::distance(transform().position(), from) < kServingDistance) {
            if (type == Type::Prisoner) Serve(*player);
            return;
        }
    }
    if (type == Type::Prisoner) Approach(from);
}

void Update_SE::PlaceLion(PlayerInteraction& player) {
    placeKeySound->Play();
    ShowChild(1);
    player.UseKeyFor(keyName);
    // Without a key to reveal the place still completes.
    if (lionRevealKey) lionRevealKey->SetActive(true);
    lionSound->Play();
    Complete();
}

// The first item makes the count 1, shows child 1, stores 1 and returns. The second makes it 2,
// shows child 2 and completes the place. Completion is stored before the move starts, so a scene
// left during the move restores the gargoyle at its target.
void Update_SE::PlaceGargoyle(PlayerInteraction& player) {
    placeKeySound->Play();
    ShowChild(collisionCount);
    player.UseKeyFor(keyName);
    engine::Store::SetInt(placedKey_, collisionCount);
    if (collisionCount != kGargoyleItems) return;
    Complete();
    StartSequence(Gargoyle());
}

// Stopping the sequences ends a shake in progress, and the door stays at the yaw it had reached.
void Update_SE::Serve(PlayerInteraction& player) {
    player.UseKeyFor(keyName);
    placeKeySound->Play();
    DisableBoxTriggers();
    meatNoteReveal->SetActive(false);
    ladderReveal->SetActive(true);
    Complete();
    StopAllSequences();
}

// The note needs both coordinates beyond their limits: x 15 and z 33 show it, x 15 and z 32 do
// not.
void Update_SE::Approach(engine::Vec3 from) {
    if (from.x > kNoteRegionMinX && from.z > kNoteRegionMinZ) meatNoteReveal->SetActive(true);
    if (++collisionCount < kShakingApproach) return;
    // Ends a shake still running, so that two sequences never turn the door at once.
    StopAllSequences();
    StartSequence(DoorShake());
}

void Update_SE::Complete() {
    activated = true;
    engine::Store::SetInt(saveId, 1);
}

void Update_SE::ShowChild(int index) {
    if (engine::Transform* child = transform().GetChild(index)) child->gameObject().SetActive(true);
}

// Solid box colliders stay enabled, so only the detection ends and the object still blocks the
// way.
void Update_SE::DisableBoxTriggers() {
    for (const auto& component : gameObject().components()) {
        auto* box = dynamic_cast<engine::BoxCollider*>(component.get());
        if (box && box->isTrigger) box->enabled = false;
    }
}

// With the target 5 units away the sounds start at once, the move begins after 2 seconds and lasts
// about 4.9 more, up to the arrival distance. The target's position is read anew each frame, so a
// target that moves is followed.
engine::Sequence Update_SE::Gargoyle() {
    gargoyleSound2->Play();
    gargoyleSound->Play();
    co_await engine::Seconds(kGargoyleWait);
    engine::Transform& self = transform();
    while (glm::distance(self.position(), gargoyleTarget->transform().position()) > kGargoyleArrival) {
        self.SetPosition(engine::MoveTowards(self.position(), gargoyleTarget->transform().position(),
                                             kGargoyleSpeed * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    gargoyleSound->Stop();
}

// Resets the approach count, so the next shake again takes two approaches.
engine::Sequence Update_SE::DoorShake() {
    collisionCount = 0;
    engine::Transform& self = transform();
    // A bout that was cut short may have left the door turned; starting from the rest yaw keeps
    // such offsets from adding up in base.
    self.SetEulerAngles({0.0f, kRestYaw, 0.0f});
    float t = 0.0f;
    float t2 = 0.0f;
    const float base = self.eulerAngles().y;
    float target = base + maxShakeAngle * engine::Random::value();
    float interval = engine::Random::Range(shakeIntervalRange.x, shakeIntervalRange.y);
    while (t < shakeDuration) {
        const float dt = engine::Time::deltaTime();
        t += dt;
        t2 += dt;
        const float yaw = self.eulerAngles().y;
        // Covers a share of the remaining angle each frame: from 90 toward 91 with a shakeSpeed of
        // 0.5 the yaw goes to 90.5, then 90.75. A share of 1 or more jumps straight to the target.
        self.SetEulerAngles({0.0f, yaw + (target - yaw) * engine::Clamp01(shakeSpeed), 0.0f});
        if (t2 > interval) {
            // Tests the target whose interval has just ended, so it must come before the new one
            // is drawn.
            if (target > base + kBangMargin) doorBangSound->PlayOneShot(doorBangSound->clip);
            t2 = 0.0f;
            target = base + maxShakeAngle * engine::Random::value();
            interval = engine::Random::Range(shakeIntervalRange.x, shakeIntervalRange.y);
        }
        co_await engine::NextFrame();
    }
}

// The save key is declared as the saveId field, which Start reads and Complete writes.
void RegisterUpdate_SE(engine::TypeRegistry& registry) {
    using Type = Update_SE::Type;
    registry.Add<Update_SE>("Update_SE")
        .Field("saveId", &Update_SE::saveId)
        .Enum("type_", &Update_SE::type,
              {{"Lion", Type::Lion}, {"Gargoyle", Type::Gargoyle}, {"Prisoner", Type::Prisoner}})
        .Field("keyName", &Update_SE::keyName)
        .Field("placeKeySound", &Update_SE::placeKeySound)
        .Field("lionRevealKey", &Update_SE::lionRevealKey)
        .Field("lionSound", &Update_SE::lionSound)
        .Field("gargoyleTarget", &Update_SE::gargoyleTarget)
        .Field("gargoyleSound", &Update_SE::gargoyleSound)
        .Field("gargoyleSound2", &Update_SE::gargoyleSound2)
        .Field("ladderReveal", &Update_SE::ladderReveal)
        .Field("meatNoteReveal", &Update_SE::meatNoteReveal)
        .Field("maxShakeAngle", &Update_SE::maxShakeAngle)
        .Field("shakeDuration", &Update_SE::shakeDuration)
        .Field("shakeIntervalRange", &Update_SE::shakeIntervalRange)
        .Field("shakeSpeed", &Update_SE::shakeSpeed)
        .Field("doorBangSound", &Update_SE::doorBangSound)
        .State("activated", &Update_SE::activated)
        .State("collisionCount", &Update_SE::collisionCount)
        .SaveKeyField("saveId");
}

}  // namespace game
