#pragma once
// A key-placement place. A Lion place takes one item: child 1 shows, a further key is revealed and the
// lion sounds. A Gargoyle place takes two items, each showing one child; after the second the gargoyle
// moves to its target. A Prisoner place sits on the cell door: approaches without the item shake the
// door from the second on (and from one region reveal a note); the item brought close enough serves the
// prisoner. Each place completes once.
//
// Save keys: writes `saveId` = 1 on completion and reads it (default 0) when first enabled: 1 restores
// the completed place, silently. A Gargoyle place also keeps the items placed so far under `saveId`
// + " placed" (default 0), so that a restart with one item placed still needs only the second.

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
class Collider;
class TypeRegistry;
}  // namespace engine

namespace game {

class PlayerInteraction;

class Update_SE : public engine::Behaviour {
public:
    enum class Type : int { Lion = 0, Gargoyle = 1, Prisoner = 2 };

    std::string saveId;
    Type type = Type::Lion;
    std::string keyName;  // the held item id this place accepts
    engine::Ref<engine::AudioSource> placeKeySound;

    // Lion.
    engine::Ref<engine::GameObject> lionRevealKey;
    engine::Ref<engine::AudioSource> lionSound;

    // Gargoyle.
    engine::Ref<engine::GameObject> gargoyleTarget;
    engine::Ref<engine::AudioSource> gargoyleSound;   // during the move, stopped on arrival
    engine::Ref<engine::AudioSource> gargoyleSound2;  // when the move begins

    // Prisoner.
    engine::Ref<engine::GameObject> ladderReveal;
    engine::Ref<engine::GameObject> meatNoteReveal;
    float maxShakeAngle = 1.0f;  // largest extra yaw of a shake target, degrees
    float shakeDuration = 0.0f;  // seconds of one shake bout
    engine::Vec2 shakeIntervalRange{0.0f};  // (min, max) seconds between shake targets
    float shakeSpeed = 0.0f;                 // fraction per frame toward the shake target
    engine::Ref<engine::AudioSource> doorBangSound;

    // State.
    bool activated = false;  // complete; further entries are ignored
    int collisionCount = 0;  // items placed (Gargoyle); approaches since the last shake (Prisoner)

    engine::Sequence Gargoyle();
    engine::Sequence DoorShake();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PlaceLion(PlayerInteraction& player);
    void PlaceGargoyle(PlayerInteraction& player);
    void Serve(PlayerInteraction& player);
    // An approach to the prisoner's door without serving: maybe the note, maybe a shake.
    void Approach(engine::Vec3 from);
    void Complete();
    void ShowChild(int index);
    void DisableBoxTriggers();

    std::string placedKey_;  // the Gargoyle's count of placed items
};

void RegisterUpdate_SE(engine::TypeRegistry& registry);

}  // namespace game
