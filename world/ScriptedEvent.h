#pragma once
// A one-shot scare on a trigger object, of up to four kinds chosen by flags that may be combined:
// - fade-in: at scene start the screen fades in from black along `fadeInCurve` while the camera is held
//   pitched steeply down, then the control set of the chosen handedness appears;
// - monster scare: the player's entry shows a figure that crawls to `target` after `delay`, and the
//   whole event object vanishes `duration` seconds later;
// - gate crash: three trigger volumes in a row; the first plays the monster behind the closed gate, the
//   third throws the gate open and releases the real monster toward `enemyTarget`;
// - big monster: the player's entry plays a scream once.
// Every entry of the player starts its own run of the staging.
//
// Scene structure: the trigger volumes on this object (the three gate-crash volumes, only the first of
// them enabled; a big monster's sphere trigger).
//
// Save keys: a monster scare or big monster writes its object name = 1 at the player's entry. When first
// enabled the object name is read (default 666) and 1 restores the end state: the scare object gone, the
// gate crashed with the monster active, the scream's sphere off. The gate crash object is named
// "Gate Crash", the key that the released monster writes when its hunting first starts.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Image;
class NavMeshAgent;
class SkinnedMeshRenderer;
class SphereCollider;
class TypeRegistry;
}  // namespace engine

namespace game {

class ScriptedEvent : public engine::Behaviour {
public:
    // Fade-in.
    bool fadeIn = false;
    engine::AnimationCurve fadeInCurve;  // fade progress to the overlay's alpha and the pitch offset
    engine::Ref<engine::Image> fadeInImage;
    float fadeInSpeed = 0.0f;  // progress per second; the fade takes about 1 / fadeInSpeed seconds
    engine::Ref<engine::GameObject> rightUI;
    engine::Ref<engine::GameObject> leftUI;

    // Monster scare.
    bool monsterScare = false;
    engine::Ref<engine::GameObject> monster;  // a navigation agent; an animator with "moving" on it or below
    engine::Ref<engine::Transform> target;
    float delay = 0.0f;      // seconds from the entry to the figure's motion
    float duration = 10.0f;  // seconds from the motion to the event object's disappearance
    engine::Ref<engine::AudioSource> breathingSound;
    engine::Ref<engine::AudioSource> crawlingSound;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedRenderer;  // optional

    // Gate crash.
    bool gateCrash = false;
    engine::Ref<engine::AudioSource> gateCrashAudio;
    engine::Ref<engine::GameObject> enemy;  // the monster, inactive until the crash
    engine::Ref<engine::GameObject> enemyAudio;
    engine::Ref<engine::GameObject> enemyAudio2;
    engine::Ref<engine::Transform> enemyTarget;
    engine::Ref<engine::Collider> gateCrashCol0;
    engine::Ref<engine::Collider> gateCrashCol1;
    engine::Ref<engine::Collider> gateCrashCol2;
    engine::Ref<engine::GameObject> closedGate;
    engine::Ref<engine::GameObject> openGate;

    // Big monster.
    bool bigMonster = false;
    engine::Ref<engine::AudioSource> scream;
    engine::Ref<engine::AudioSource> breathing;  // held for the scene; nothing here plays it

    engine::Sequence FadeIn();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence Trigger();
    engine::Sequence MonsterScare();
    // One stage of the gate crash, read from the enabled volumes; false when the run ends with it.
    bool AdvanceGateCrash();
    void Crash();
    void Scream();
    void RestoreEndState();
    void SetMoving();

    // Found at Start.
    engine::Ref<engine::Animator> monsterAnimator_;
    engine::Ref<engine::NavMeshAgent> monsterAgent_;
    engine::Ref<engine::SphereCollider> sphere_;
    int movingHash_ = 0;
};

void RegisterScriptedEvent(engine::TypeRegistry& registry);

}  // namespace game
