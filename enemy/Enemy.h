#pragma once
// The monster: it roams the level on the navmesh between random points with a pause at each, visits the
// player's position every `goToPlayerTime` seconds, gives up destinations it cannot reach, follows noises,
// and once a second (the hunting sequence) catches, sees or hears the player. The debug view shows its
// senses, path and state.
//
// Save keys: reads "Gate Crash" when its hunting starts and writes 1 there on a new game.

#include "core/Monster.h"
#include "core/MonsterPause.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class TypeRegistry;
class Animator;
class AudioSource;
class Button;
class CharacterController;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace game {

class PlayerInteraction;

class Enemy : public Monster, public MonsterPause {
public:
    // The roaming box in the level's world coordinates: whole numbers, upper bounds excluded.
    static constexpr int kRoamMinX = -70, kRoamEndX = 30;
    static constexpr int kRoamMinZ = -40, kRoamEndZ = 75;
    // Where a monster already loose on a continued game heads first.
    static constexpr engine::Vec3 kHuntingStart{-48.0f, 0.0f, 48.0f};

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;  // has the boolean parameter "moving"
    float waitDuration = 0.0f;  // seconds at a reached destination before the next roaming choice
    float speed = 0.0f;         // normal agent speed, units per second
    float huntingSpeed = 0.0f;  // agent speed while chasing a seen player
    engine::Ref<engine::Transform> player;

    // Senses, measured from the eye point 2 units above the monster's origin.
    float sightDistance = 0.0f;
    float sightFOV = 0.0f;  // degrees: half the opening of the sight cone
    float hearDistance = 0.0f;
    float hearMovementThreshold = 0.0f;  // compared with the player's published squared speed
    float deathDistance = 0.0f;          // catch range
    float chaseDelay = 0.0f;             // seconds standing between an alert and the chase
    float hearingRadius = 0.0f;          // impacts of items closer than this draw the monster
    engine::Vec3 hidingPlace{0.0f};      // where the monster is put when a death sequence ends

    // The letter view, closed at a catch.
    engine::Ref<engine::Button> letterClose;
    engine::Ref<engine::GameObject> letterUI;

    // Sounds.
    engine::Ref<engine::AudioSource> killSound;
    engine::Ref<engine::AudioSource> killSound2;
    engine::Ref<engine::AudioSource> crawlingSound;
    engine::Ref<engine::AudioSource> breathingSound;  // held for the scene; nothing here plays it
    engine::Ref<engine::AudioSource> alertedSound;
    engine::Ref<engine::AudioSource> chasingSound;

    // Runtime state, kept by the code; goToPlayerTime is configured.
    float goToPlayerTimer = 0.0f;       // frame time accumulated toward the next visit to the player
    bool goToPlayer = false;            // the next roaming destination is the player's position
    float goToPlayerTime = 120.0f;      // seconds between visits to the player
    float timer = 0.0f;                 // time spent at a reached destination
    float animationMultiplier = 3.31f;  // agent speed / this = animation playback speed
    int movingHash = 0;                 // the animator's id of "moving"
    bool moving = false;                // the crawl sound and "moving" are on
    bool playerInSight = false;         // the last perception tick saw the player; noises are ignored
    engine::Ref<engine::CharacterController> playerCol;  // the player's capsule, taken at the start
    bool deathSequence = false;         // a catch's death sequence runs: own movement is suspended
    float lastAlertSound = -999.0f;     // scene time the player was last seen
    bool hunting = false;               // perception ticks are active

    // Set from a catch until its death sequence ends; read by the head look.
    static inline bool dying = false;
    // The last perception tick saw or heard the player; read by the head look.
    static inline bool trackingPlayer = false;

    // The point the agent was last sent to, which the path checks test for reachability.
    engine::Vec3 heading() const { return heading_; }

    // Sends the monster to `_destination` unless it has the player in sight.
    void NewDestination(engine::Vec3 _destination) override;
    float HearingRadius() const override { return hearingRadius; }
    void EndDeathSequence() override;
    // The pause menu: true holds the monster and its senses, false restores the normal speed.
    void PauseEnemy(bool value) override;
    void EnableHearing() { hearDistance = 10.0f; }

    // What it is doing, for the debug view: "roaming", "chasing", "returning" or "paused".
    const char* StateName() const;

    void Start() override;
    void Update() override;
    // Submits the debug view's shapes while DebugDraw is enabled.
    void LateUpdate() override;

private:
    // Below this squared speed the monster stands.
    static constexpr float kMovingSquaredSpeed = 1.0f;

    // What one perception tick measured; a catch carries it through the return to finish that tick.
    struct Reading {
        engine::Vec3 playerVector{0.0f};  // player position minus the eye point
        float squaredDistance = 0.0f;
        float squaredSightRange = 0.0f;
        float squaredHearingRange = 0.0f;
        float movement = 0.0f;  // the player's published squared speed
        engine::Vec3 destination{0.0f};
        bool aligned = false;  // the sight ray's first hit is the player
    };

    void Navigate();
    void ChooseRoamingDestination();
    void FollowMotion();
    void HeadFor(engine::Vec3 point);
    engine::Sequence PathCheck();

    // The hunting sequence and its steps.
    engine::Sequence Hunting();
    engine::Vec3 EyePoint() const;
    Reading Measure() const;
    bool Catches(const Reading& reading) const;
    bool Sees(const Reading& reading) const;
    void BeginCatch();
    bool AlertDue() const;
    void Alert();
    void Chase(engine::Vec3 destination);
    void LoseSight();
    void Listen(const Reading& reading);
    engine::Vec3 ReturnPoint() const;

    engine::Ref<PlayerInteraction> playerInteraction_;
    engine::Vec3 heading_{0.0f};
    engine::NavMeshPath checkPath_;   // the path checks' query, judged by its status at once
    engine::NavMeshPath returnPath_;  // the return poll's query, measured after its wait
};

void RegisterEnemy(engine::TypeRegistry& registry);

}  // namespace game
