/*
 * Opens a barrier that rises as a gate or turns as a door, started by a player who enters the
 * trigger volume with the right item or by a switch. Both ways run the same sequence: BeginOpening
 * saves, sounds and clears the way, then the body moves a little each frame, and CallEnemy follows
 * at the end. Start puts a saved opening straight into its end state, without sound, key use or a
 * call.
 */
#include "world/OpenDoor.h"

#include <cmath>

#include "core/NoiseListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "player/PlayerInteraction.h"

namespace game {
namespace {

constexpr float kGateHeight = 3.6f;      // absolute world height of an open gate
// Each step shrinks the rest to 95 percent, so the motion slows towards the end and its speed
// follows the frame rate. A gate 3 units from its target goes to 2.85, then 2.7075, and comes
// within 0.1 after 67 steps.
constexpr float kStepFraction = 0.05f;   // of the remaining distance, per frame
constexpr float kGateArrival = 0.1f;     // units
constexpr float kDoorArrival = 0.1f;     // degrees

// The shortest signed turn from `from` to `to`, in [-180, 180] degrees.
float DeltaAngle(float from, float to) {
    // The remainder lies strictly between -360 and 360, so one correction is enough: from 350 to
    // 10 gives -340, then 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

engine::Vec3 OpenGatePosition(engine::Vec3 closed) { return {closed.x, kGateHeight, closed.z}; }

}  // namespace

// Looked up before Start, whose LetThrough call needs it; it stays null when there is no sphere
// collider.
void OpenDoor::Awake() { detection_ = gameObject().GetComponent<engine::SphereCollider>(); }

void OpenDoor::Start() {
    if (engine::Store::GetInt(saveId, 0) != 1) return;
    engine::Transform& self = transform();
    if (gate) {
        LetThrough(&gameObject());
        // A gate must have `chain` set: it is used without a check here and in Gate.
        chain->SetActive(true);
        self.SetPosition(OpenGatePosition(self.position()));
    }
    if (door) {
        LetThrough(Leaf());
        const engine::Vec3 euler = self.eulerAngles();
        self.SetRotation(engine::Euler(euler.x, doorTarget, euler.z));
    }
}

void OpenDoor::OnTriggerEnter(engine::Collider& other) {
    // Any body that carries the player's interaction counts; the sequences switch this volume off.
    const auto* player = other.gameObject().GetComponent<PlayerInteraction>();
    // Holding any other item leaves the barrier shut and the volume on, so the player can come
    // back with the right one.
    if (!player || player->HeldItemID() != id) return;
    if (gate) StartSequence(Gate());
    if (door) StartSequence(Door());
}

// A switch skips the test of the held item and does not consult the `gate` and `door` flags. Start
// does consult them, so the flag has to match the switch's choice for the opening to be restored.
void OpenDoor::ActivateDoor() { StartSequence(Door(Opener::Switch)); }

void OpenDoor::ActivateGate() { StartSequence(Gate(Opener::Switch)); }

engine::Sequence OpenDoor::Gate(Opener opener) {
    BeginOpening(&gameObject(), opener);
    chain->SetActive(true);
    engine::Transform& self = transform();
    const engine::Vec3 target = OpenGatePosition(self.position());
    // Steps of a fraction approach the target without landing on it, so the loop ends within the
    // tolerance. The gate may rest just under 0.1 units off, while a restored one stands at the
    // exact height.
    while (glm::distance(self.position(), target) > kGateArrival) {
        self.SetPosition(engine::Lerp(self.position(), target, kStepFraction));
        co_await engine::NextFrame();
    }
    CallEnemy();
}

engine::Sequence OpenDoor::Door(Opener opener) {
    BeginOpening(Leaf(), opener);
    engine::Transform& self = transform();
    const engine::Vec3 euler = self.eulerAngles();
    const engine::Quat target = engine::Euler(euler.x, doorTarget, euler.z);
    // Compares wrapped angles, since one direction can be written in two ways: 270 against a
    // target of -90 counts as arrived.
    while (std::fabs(DeltaAngle(self.eulerAngles().y, doorTarget)) > kDoorArrival) {
        self.SetRotation(engine::Lerp(self.rotation(), target, kStepFraction));
        co_await engine::NextFrame();
    }
    CallEnemy();
}

void OpenDoor::BeginOpening(engine::GameObject* body, Opener opener) {
    // Saved before any movement, so a game loaded after leaving halfway finds the barrier open.
    engine::Store::SetInt(saveId, 1);
    sound->Play();
    // Done before the first step: the way is clear while the body still moves, and entering the
    // volume again cannot start a second opening.
    LetThrough(body);
    // The key is used up only if it did the opening; a switch leaves the player's item alone.
    if (destroyKey && opener == Opener::Key) {
        if (auto* player = scene().FindObjectOfType<PlayerInteraction>(true)) player->UseKeyFor(id);
    }
}

void OpenDoor::LetThrough(engine::GameObject* body) {
    if (detection_) detection_->enabled = false;
    // The detection volume is already off by now, so a door without a leaf still stops reacting to
    // the player.
    if (!body) return;
    if (auto* box = body->GetComponent<engine::BoxCollider>()) box->enabled = false;
    if (auto* obstacle = body->GetComponent<engine::NavMeshObstacle>()) obstacle->enabled = false;
}

void OpenDoor::CallEnemy() {
    if (!callEnemy) return;
    // The monster may not be loose yet (its object inactive until the gate crash): then nobody comes.
    if (auto* monster = scene().FindObjectOfType<NoiseListener>()) monster->NewDestination(enemyTarget);
}

// The door's box collider and obstacle are looked for on its first child, although it is this
// object that turns. Gives null when there are no children.
engine::GameObject* OpenDoor::Leaf() const {
    engine::Transform* leaf = transform().GetChild(0);
    return leaf ? &leaf->gameObject() : nullptr;
}

void RegisterOpenDoor(engine::TypeRegistry& registry) {
    registry.Add<OpenDoor>("OpenDoor")
        .Field("saveId", &OpenDoor::saveId)
        .Field("id", &OpenDoor::id)
        .Field("gate", &OpenDoor::gate)
        .Field("door", &OpenDoor::door)
        .Field("doorTarget", &OpenDoor::doorTarget)
        .Field("chain", &OpenDoor::chain)
        .Field("destroyKey", &OpenDoor::destroyKey)
        .Field("sound", &OpenDoor::sound)
        .Field("callEnemy", &OpenDoor::callEnemy)
        .Field("enemyTarget", &OpenDoor::enemyTarget)
        .Operation("ActivateDoor", &OpenDoor::ActivateDoor)
        .Operation("ActivateGate", &OpenDoor::ActivateGate)
        .SaveKeyField("saveId");
}

}  // namespace game
