#pragma once
// An item the player can carry: lying in the world it is a dynamic body with its component disabled;
// carried, the component is enabled, the body kinematic, the collider off, and it follows the hold point.
// Its impacts make a sound and draw the monster when it hears them.
//
// Save keys: reads `id` (1 = used up: the item is destroyed at creation) and `id2` (1 = carried at the
// last loss of focus: the item goes back into the hand), and "continue" for a starting item; writes
// `id` when used as a key (unless a master key) and `id2` at every loss of focus.

#include "core/ItemSaveIds.h"
#include "core/NoiseListener.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class Transform;
class TypeRegistry;
struct Collision;
}  // namespace engine

namespace game {

class PlayerInteraction;

class HeldItem : public engine::Behaviour, public ItemSaveIds {
public:
    // Configured in the scene.
    engine::Ref<engine::Transform> target;  // the hold point; its parent and grandparent aim drops and throws
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> col;  // the physical collider, off while carried
    bool hidingPlace = false;           // also switch off the object's first collider when carrying begins
    bool masterKey = false;             // never recorded as used up
    engine::Ref<PlayerInteraction> player;
    bool startingItem = false;  // removed from a continued game unless it is carried

    // State.
    engine::Ref<engine::AudioSource> collisionSound;  // the object's own sound source, found on first run
    engine::Ref<NoiseListener> enemy;                 // the monster, found at the first impact that needs it
    float lastSound = 0.0f;                           // game time of the last collision sound

    // Releases the item where it is unless something lies within reach ahead; true if released.
    bool Drop();
    // Throws the item ahead unless something lies within throwing distance; true if thrown. A blocked
    // throw changes nothing.
    bool Throw();
    // Releases the item where it is, without a test.
    void ForceDrop();
    // Records the item as used up, unless it is a master key.
    void KeyUsed();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnApplicationFocus(bool focused) override;

private:
    // Lets the physics engine take the item over and stops following the hold point.
    void Release();
    // True if the test ray from the hold point's parent hits something within `distance`.
    bool BlockedWithin(float distance) const;
    // Sends the monster to the item when the impact is within its hearing and fast enough.
    void DrawMonster(float impactSpeedSquared);
};

void RegisterHeldItem(engine::TypeRegistry& registry);

}  // namespace game
