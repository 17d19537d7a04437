/*
 * Fills a scene with walls, a player and a monster, wires their components to each other, and
 * keeps pointers to the parts that tests drive or inspect. Build goes first, while the scene
 * loads: walls, then the player, then the monster, because the monster's references point into the
 * player's objects. A caller may then change any field before the first frame. Release comes last,
 * since it activates the monster object that Build left inactive. The constants above the struct
 * fix the layout in world units, with y = 0 as the top of the floor.
 */
#pragma once
// A small level for the monster's tests and benchmark, built in code: a floor of 70 x 52 units (x from -50
// to 20, z from -2 to 50) with a wall that blocks sight and a closed room without a door; the player's
// body with its capsule, controller, camera, PlayerInteraction, captions, torch and letter view; and the
// monster with its agent, animator, sounds, Enemy, head look and a mesh the camera can see. Its navmesh
// is built from the colliders when the scene loads. The monster's object starts inactive, as in the game
// scene; Release() activates it.

#include "enemy/Enemy.h"
#include "enemy/MonsterHeadLook.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "player/FirstPersonController.h"
#include "player/HeadBobber.h"
#include "player/HoldTorch.h"
#include "player/PlayerInteraction.h"
#include "tests/support/SilentSound.h"

namespace hunt_test {

using engine::Vec3;
using testing_support::AddSound;

// The monster starts 12 units away along z, which is inside its sightDistance of 20 but beyond its
// hearDistance of 10.
inline constexpr Vec3 kPlayerStart{0.0f, 1.0f, 0.0f};  // the body's centre; its capsule stands on the floor
inline constexpr Vec3 kMonsterStart{0.0f, 0.0f, 12.0f};  // facing -z, toward the player
// Lies on the floor, 10 units in from both its x = -50 and z = 50 edges.
inline constexpr Vec3 kHidingPlace{-40.0f, 0.0f, 40.0f};
inline constexpr Vec3 kSightWallCenter{10.0f, 1.5f, 30.0f};  // 8 wide along x, 3 high, 0.4 thick
// Midpoint of the room's wall centres: (12 + 18) / 2 = 15 and (40 + 46) / 2 = 43.
inline constexpr Vec3 kInsideRoom{15.0f, 0.0f, 43.0f};        // the closed room spans x 12..18, z 40..46
// Local to the body, whose centre is 1 above the floor, so the offset of -1 brings the target down
// to floor level.
inline constexpr Vec3 kDeathTargetOffset{0.0f, -1.0f, 1.5f};  // in front of the body

// Adds a static box given by its centre and full size, not half extents; the floor is made this
// way too. A box that must stand on the floor needs a centre y of half its height.
inline void AddWall(engine::Scene& s, const char* name, Vec3 center, Vec3 size) {
    auto& wall = s.CreateObject(name);
    wall.transform().SetPosition(center);
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = size;
    // Marks the box for the navmesh build; the torch's collider, added elsewhere, does not set
    // this.
    box.navigationStatic = true;
}

// Creates a root object with its RectTransform already in place and returns it, so that callers
// can chain the component they need.
inline engine::GameObject& AddUi(engine::Scene& s, const char* name) {
    auto& object = s.CreateObject(name);
    object.AddComponent<engine::RectTransform>();
    return object;
}

// The pointers are null until Build, which sets every one of them, and they own nothing: the scene
// owns the objects, so none may be used after that scene is gone. Building into a new scene
// replaces them all.
struct HuntLevel {
    engine::GameObject* body = nullptr;
    game::PlayerInteraction* player = nullptr;
    game::FirstPersonController* controller = nullptr;
    engine::CharacterController* capsule = nullptr;
    engine::Transform* camera = nullptr;
    engine::Transform* deathTarget = nullptr;
    engine::Image* blackScreen = nullptr;
    engine::Text* daysLeftText = nullptr;
    engine::GameObject* letterView = nullptr;
    engine::Button* letterClose = nullptr;
    game::HoldTorch* torch = nullptr;

    engine::GameObject* monster = nullptr;
    game::Enemy* enemy = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    game::MonsterHeadLook* headLook = nullptr;
    engine::Transform* neck = nullptr;
    engine::SkinnedMeshRenderer* mesh = nullptr;

    void Build(engine::Scene& s) {
        // The centre at y = -0.5 with a height of 1 puts the top face at 0. The floor has to
        // extend past (-48, 48), the point a continued game sends the monster to and to which its
        // path is expected to lead.
        AddWall(s, "Floor", {-15.0f, -0.5f, 24.0f}, {70.0f, 1.0f, 52.0f});
        AddWall(s, "Sight Wall", kSightWallCenter, {8.0f, 3.0f, 0.4f});
        // Each room wall is 6.4 long, the 6 units between wall centres plus one thickness of 0.4,
        // so the corners close: this one spans x 11.8 to 18.2, matching the outer faces of the
        // west and east walls. A gap here would make the room reachable and break the test of an
        // abandoned destination.
        AddWall(s, "Room South", {15.0f, 1.5f, 40.0f}, {6.4f, 3.0f, 0.4f});
        AddWall(s, "Room North", {15.0f, 1.5f, 46.0f}, {6.4f, 3.0f, 0.4f});
        AddWall(s, "Room West", {12.0f, 1.5f, 43.0f}, {0.4f, 3.0f, 6.4f});
        AddWall(s, "Room East", {18.0f, 1.5f, 43.0f}, {0.4f, 3.0f, 6.4f});
        BuildPlayer(s);
        BuildMonster(s);
        // Set last because the monster does not exist while the player is being built.
        player->enemy = monster->transform();
    }

    // Lets the monster loose, as the gate crash does: its first enable starts its hunting.
    void Release() { monster->SetActive(true); }

private:
    void BuildPlayer(engine::Scene& s) {
        body = &s.CreateObject("Player");
        body->tag = "Player";
        body->transform().SetPosition(kPlayerStart);
        capsule = &body->AddComponent<engine::CharacterController>();
        controller = &body->AddComponent<game::FirstPersonController>();
        controller->controller = *capsule;
        player = &body->AddComponent<game::PlayerInteraction>();

        auto& cameraObject = s.CreateObject("Main Camera", &body->transform());
        cameraObject.tag = "MainCamera";
        cameraObject.AddComponent<engine::Camera>();
        camera = &cameraObject.transform();
        controller->_character = *body;
        controller->_camera = cameraObject;
        auto& bobber = cameraObject.AddComponent<game::HeadBobber>();
        bobber.midpoint = 0.0f;  // the camera sits at the body's centre when not bobbing
        controller->headBobber = bobber;
        controller->headBobberToggle = AddUi(s, "Head Bob Toggle").AddComponent<engine::Toggle>();
        auto& target = s.CreateObject("Death Target", &body->transform());
        target.transform().SetLocalPosition(kDeathTargetOffset);
        // Turned half round relative to the body, so that whatever takes this pose faces back
        // toward the player.
        target.transform().SetLocalRotation(engine::Euler(0.0f, 180.0f, 0.0f));
        deathTarget = &target.transform();

        auto& sounds = s.CreateObject("Player Sounds");
        player->hidingSound = AddSound(sounds);
        player->pickingUpSound = AddSound(sounds);
        player->throwingSound = AddSound(sounds);
        auto& dropButton = s.CreateObject("Drop Button");
        auto& throwButton = s.CreateObject("Throw Button");
        auto& hidingControls = s.CreateObject("Hiding Controls");
        for (engine::GameObject* control : {&dropButton, &throwButton, &hidingControls}) control->SetActive(false);
        player->DropItemUI = dropButton;
        player->throwItemUI = throwButton;
        player->hidingPlaceUI = hidingControls;

        blackScreen = &AddUi(s, "Black Screen").AddComponent<engine::Image>();
        // Starts at alpha 0; the escape test expects the alpha to climb from there with the
        // elapsed time.
        blackScreen->color = engine::Color::Clear();
        daysLeftText = &AddUi(s, "Days Left").AddComponent<engine::Text>();
        daysLeftText->color = engine::Color::Clear();
        player->blackScreen = *blackScreen;
        player->daysLeftText = *daysLeftText;
        player->deathTarget = *deathTarget;

        // The letter view; its close button deactivates it, as the scene's wiring does.
        letterView = &AddUi(s, "Letter View");
        // A root object, not a child of the letter view, so hiding the view does not deactivate
        // the button as well.
        auto& close = AddUi(s, "Close Letter");
        letterClose = &close.AddComponent<engine::Button>();
        // The listener holds a Ref and checks it before use instead of capturing the struct, which
        // keeps it independent of this struct's lifetime.
        letterClose->onClick.AddListener([view = engine::Ref<engine::GameObject>(*letterView)] {
            if (view) view->SetActive(false);
        });
        letterView->SetActive(false);
        player->letterUI = *letterView;

        auto& torchPoint = s.CreateObject("Torch Point", camera);
        torchPoint.transform().SetLocalPosition({-0.5f, -0.25f, 0.5f});
        auto& torchObject = s.CreateObject("Torch");
        // Placed in the world about 5 units from the player's start, not parented to the torch
        // point, so the level begins with the torch out of the hand.
        torchObject.transform().SetPosition({-5.0f, 0.5f, -1.0f});
        torch = &torchObject.AddComponent<game::HoldTorch>();
        torch->target = torchPoint.transform();
        auto& torchBox = torchObject.AddComponent<engine::BoxCollider>();
        torchBox.size = Vec3(0.3f);
        torch->col = torchBox;
        torch->pickUpSound = AddSound(torchObject);
        player->torch = *torch;
    }

    // Needs BuildPlayer to have run: it dereferences body, letterClose and letterView.
    void BuildMonster(engine::Scene& s) {
        monster = &s.CreateObject("Monster");
        monster->transform().SetPosition(kMonsterStart);
        monster->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));
        agent = &monster->AddComponent<engine::NavMeshAgent>();
        animator = &monster->AddComponent<engine::Animator>();
        enemy = &monster->AddComponent<game::Enemy>();
        enemy->agent = *agent;
        enemy->animator = *animator;
        enemy->player = body->transform();
        // Tests depend on these numbers. With a wait of 2, a standing monster keeps its heading at
        // 1.95 s and has a new one by 2.1 s; the speed of 3 appears in the expected animation rate
        // of 3 / 3.31; hearDistance must return to 10 after a new game's first fifteen seconds. A
        // test that needs other values sets them after Build.
        enemy->waitDuration = 2.0f;
        enemy->speed = 3.0f;
        enemy->huntingSpeed = 6.0f;
        enemy->sightDistance = 20.0f;
        enemy->sightFOV = 60.0f;
        enemy->hearDistance = 10.0f;
        enemy->hearMovementThreshold = 2.0f;
        // Covers the spot where tests put a player to be caught, 1 below the eyes and 1.5 in
        // front: the square root of 1 + 2.25 is about 1.8, under 2.
        enemy->deathDistance = 2.0f;
        enemy->chaseDelay = 2.0f;
        // The item impact test lands its bottle 6 units from the monster, well within this radius.
        enemy->hearingRadius = 15.0f;
        enemy->hidingPlace = kHidingPlace;
        enemy->letterClose = *letterClose;
        enemy->letterUI = *letterView;
        auto& sounds = s.CreateObject("Monster Sounds", &monster->transform());
        enemy->killSound = AddSound(sounds);
        enemy->killSound2 = AddSound(sounds);
        enemy->crawlingSound = AddSound(sounds);
        enemy->breathingSound = AddSound(sounds);
        enemy->alertedSound = AddSound(sounds);
        enemy->chasingSound = AddSound(sounds);

        auto& neckObject = s.CreateObject("Neck", &monster->transform());
        // At the same height of 2 that the fixture uses for the monster's eyes, slightly forward
        // of the origin.
        neckObject.transform().SetLocalPosition({0.0f, 2.0f, 0.3f});
        neck = &neckObject.transform();
        auto& meshObject = s.CreateObject("Body Mesh", &monster->transform());
        meshObject.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        mesh = &meshObject.AddComponent<engine::SkinnedMeshRenderer>();
        headLook = &monster->AddComponent<game::MonsterHeadLook>();
        headLook->neckBone = *neck;
        headLook->player = body->transform();
        headLook->skinnedRenderer = *mesh;
        // Comes after all the wiring, so that the activation in Release finds the agent, sounds,
        // player and letter references already set.
        monster->SetActive(false);
    }
};

}  // namespace hunt_test
