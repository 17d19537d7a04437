#pragma once
// A small scene around the player for the interaction tests: a body with its capsule, controller and
// PlayerInteraction, the camera as its first child with the hold point in front, the drop and throw
// buttons, the hiding controls, the three sounds, a torch and a letter view. Items, walls, letters and
// hiding places are added next to it. The controller is disabled so that the body stays exactly where
// it is put; taps go through the real pointer, camera ray and physics.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/FirstPersonController.h"
#include "player/HeldItem.h"
#include "player/HoldTorch.h"
#include "player/PlayerInteraction.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SilentSound.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

inline engine::BoxCollider& AddBox(engine::GameObject& object, engine::Vec3 size) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    return box;
}

struct PlayerRig {
    // The body stands at `bodyPosition` facing +z; the camera sits at the body's centre.
    static constexpr engine::Vec3 kHoldOffset{0.5f, -0.25f, 0.5f};

    engine::GameObject* body = nullptr;
    game::PlayerInteraction* player = nullptr;
    game::FirstPersonController* controller = nullptr;
    engine::CharacterController* capsule = nullptr;
    engine::Transform* camera = nullptr;
    engine::Transform* holdPoint = nullptr;
    engine::GameObject* dropButton = nullptr;
    engine::GameObject* throwButton = nullptr;
    engine::GameObject* hidingControls = nullptr;
    engine::GameObject* letterView = nullptr;
    engine::Text* letterText = nullptr;
    engine::AudioSource* hidingSound = nullptr;
    engine::AudioSource* pickingUpSound = nullptr;
    engine::AudioSource* throwingSound = nullptr;
    game::HoldTorch* torch = nullptr;

    void Build(engine::Scene& s, engine::Vec3 bodyPosition) {
        body = &s.CreateObject("Player");
        body->tag = "Player";
        body->transform().SetPosition(bodyPosition);
        capsule = &body->AddComponent<engine::CharacterController>();
        controller = &body->AddComponent<game::FirstPersonController>();
        controller->enabled = false;
        player = &body->AddComponent<game::PlayerInteraction>();

        auto& cameraObject = s.CreateObject("Main Camera", &body->transform());
        cameraObject.tag = "MainCamera";
        cameraObject.AddComponent<engine::Camera>();
        camera = &cameraObject.transform();
        holdPoint = &s.CreateObject("Hold Point", camera).transform();
        holdPoint->SetLocalPosition(kHoldOffset);

        dropButton = &s.CreateObject("Drop Button");
        throwButton = &s.CreateObject("Throw Button");
        hidingControls = &s.CreateObject("Hiding Controls");
        for (engine::GameObject* control : {dropButton, throwButton, hidingControls})
            control->SetActive(false);

        auto& sounds = s.CreateObject("Player Sounds");
        hidingSound = &AddSound(sounds);
        pickingUpSound = &AddSound(sounds);
        throwingSound = &AddSound(sounds);

        // The letter view: its group, a panel, and the text two levels below the view.
        letterView = &s.CreateObject("Letter View");
        letterView->AddComponent<engine::RectTransform>();
        letterView->AddComponent<engine::CanvasGroup>().alpha = 0.0f;
        auto& panel = s.CreateObject("Panel", &letterView->transform());
        panel.AddComponent<engine::RectTransform>();
        auto& text = s.CreateObject("Letter Text", &panel.transform());
        text.AddComponent<engine::RectTransform>();
        letterText = &text.AddComponent<engine::Text>();
        letterView->SetActive(false);

        // The torch lies far away, untaken, unless a test takes it.
        auto& torchPoint = s.CreateObject("Torch Point", camera);
        torchPoint.transform().SetLocalPosition({-0.5f, -0.25f, 0.5f});
        auto& torchObject = s.CreateObject("Torch");
        torchObject.transform().SetPosition(bodyPosition + engine::Vec3(20.0f, 0.0f, 0.0f));
        torch = &torchObject.AddComponent<game::HoldTorch>();
        torch->target = torchPoint.transform();
        torch->col = AddBox(torchObject, engine::Vec3(0.3f));
        torch->pickUpSound = AddSound(torchObject);

        player->torch = torch;
        player->DropItemUI = dropButton;
        player->throwItemUI = throwButton;
        player->hidingPlaceUI = hidingControls;
        player->hidingSound = hidingSound;
        player->pickingUpSound = pickingUpSound;
        player->throwingSound = throwingSound;
        player->letterUI = letterView;
    }

    // An item: a cube of `size` lying at `position`, with its body, collider and sound, component disabled.
    game::HeldItem& AddItem(engine::Scene& s, const std::string& name, engine::Vec3 position,
                            float size = 0.2f) {
        auto& object = s.CreateObject(name);
        object.transform().SetPosition(position);
        auto& item = object.AddComponent<game::HeldItem>();
        item.enabled = false;
        item.id = name + " used";
        item.id2 = name + " carried";
        item.target = *holdPoint;
        item.rb = object.AddComponent<engine::Rigidbody>();
        item.col = AddBox(object, engine::Vec3(size));
        AddSound(object);
        item.player = *player;
        return item;
    }
};

// The engine fixture with the player rig, taps, and a real store file.
class PlayerFixture : public EngineFixture {
protected:
    void SetUp() override {
        engine::Input::Reset();
        UseStoreFile(true);
    }
    void TearDown() override {
        engine::Input::Reset();
        EngineFixture::TearDown();
    }

    // Loads the rig with the body at `bodyPosition`, plus whatever `more` adds, and runs one frame.
    void BuildWith(engine::Vec3 bodyPosition, const std::function<void(engine::Scene&)>& more = {}) {
        Load([&](engine::Scene& s) {
            rig.Build(s, bodyPosition);
            if (more) more(s);
        });
        Frames(1);
    }

    // One frame with a fresh press of the primary pointer where `world` shows on screen, then release.
    void TapAt(engine::Vec3 world) {
        const engine::Vec3 pixel = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Input::BeginFrame();
        engine::Input::PressPointer({pixel.x, pixel.y});
        Frames(1);
        engine::Input::BeginFrame();
        engine::Input::ReleasePointer();
    }

    // Opens this test's SQLite store file as the process's store; `fresh` first removes what an earlier
    // run or scene left in it. Reopening without `fresh` is what a restart of the game does.
    void UseStoreFile(bool fresh) {
        const std::filesystem::path file = storeFolder_ / "save.db";
        engine::Store::Use(std::make_unique<engine::MemoryStore>());  // closes the previous file first
        if (fresh) {
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        }
        engine::Store::Use(std::make_unique<engine::SqliteStore>(file));
    }

    const TempFolder storeFolder_;
    PlayerRig rig;
};

}  // namespace testing_support
