#pragma once
// A barrier that opens once for good: a gate rises (or drops) to world height 3.6, a door turns about
// its vertical axis to the yaw `doorTarget`. It opens when the player walks into its detection volume
// holding the item whose held item id is `id`, or when a switch or the exit starts it. Each opening
// covers 5 % of the remaining distance per frame, and may send the monster somewhere when it ends.
//
// Scene structure: a sphere trigger (the detection volume) on its own object; the gate's box collider
// and navigation obstacle on its own object, the door's on its first child (the leaf; the own object is
// the hinge).
//
// Save keys: writes `saveId` = 1 when an opening starts; reads it (default 0) when first enabled, and 1
// restores the barrier as open, silently.

#include <string>

#include "core/DoorSaveId.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class SphereCollider;
class TypeRegistry;
}  // namespace engine

namespace game {

class OpenDoor : public engine::Behaviour, public DoorSaveId {
public:
    // Who started an opening. A key opening (the player's entry, the exit) consumes the key it needs;
    // a switch opening consumes nothing, whatever the player holds.
    enum class Opener { Key, Switch };

    std::string id;  // the held item id that opens this barrier
    bool gate = false;
    bool door = false;
    float doorTarget = 0.0f;                // world yaw of the open door, degrees
    engine::Ref<engine::GameObject> chain;  // shown when a gate opens
    bool destroyKey = true;                 // consume the matching key when a key opening starts
    engine::Ref<engine::AudioSource> sound;
    bool callEnemy = false;  // send the monster to `enemyTarget` when the opening has finished
    engine::Vec3 enemyTarget{0.0f};

    // Switches start the opening without a key check.
    void ActivateDoor();
    void ActivateGate();

    // The two openings as timed sequences; the exit starts Door() on this component.
    engine::Sequence Gate(Opener opener = Opener::Key);
    engine::Sequence Door(Opener opener = Opener::Key);

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Stores the open flag, plays the sound, lets the player (and the monster's paths) through the
    // barrier whose body is `body`, and uses the key when a key opened it.
    void BeginOpening(engine::GameObject* body, Opener opener);
    // Switches off the detection volume and the box collider and navigation obstacle of `body`.
    void LetThrough(engine::GameObject* body);
    void CallEnemy();
    engine::GameObject* Leaf() const;

    engine::Ref<engine::SphereCollider> detection_;
};

void RegisterOpenDoor(engine::TypeRegistry& registry);

}  // namespace game
