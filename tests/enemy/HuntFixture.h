#pragma once
// The real engine around the hunt level, with a real SQLite store file of the test's own. The lose and win
// scenes load as empty scenes of their build index, so a test sees which one the game asked for.

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "core/SaveKeys.h"
#include "engine/audio/AudioListener.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "player/HeldItem.h"
#include "tests/enemy/HuntLevel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace hunt_test {

class HuntFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Input::Reset();
        engine::Store::Use(std::make_unique<engine::SqliteStore>(storeFolder_ / "save.db"));
        engine_.scenes().SetBuilder(
            [](int buildIndex) { return std::make_unique<engine::Scene>("end scene", buildIndex); });
        game::Enemy::dying = false;
        game::Enemy::trackingPlayer = false;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());  // closes the file before its folder goes
        engine::AudioListener::volume = 1.0f;
        engine::Input::Reset();
    }

    // Loads the level, lets `configure` adjust it before the first frame, then releases the monster and
    // runs the frame in which it starts: its hunting has begun and its first tick is one second away.
    void StartHunt(const std::function<void(HuntLevel&)>& configure = {}) {
        Load([&](engine::Scene& s) { level.Build(s); });
        if (configure) configure(level);
        Frames(1);
        level.Release();
        Frames(1);
        started_ = Now();
    }

    // Runs frames until `seconds` of scene time have passed since the monster started.
    void RunUntil(float seconds) {
        const int frames = static_cast<int>(std::ceil((started_ + seconds - Now()) / kDt - 1e-3f));
        if (frames > 0) Frames(frames);
    }
    // Runs frames for `seconds` of scene time.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt))); }

    float Now() const { return engine::Time::timeSinceLevelLoad(); }
    float SinceStart() const { return Now() - started_; }
    bool InGameScene() { return scene().buildIndex() == 1; }

    // Where the monster's eyes are: 2 units above its origin.
    Vec3 Eye() const { return level.monster->transform().position() + Vec3(0.0f, 2.0f, 0.0f); }
    // Puts the player's body at `position` (its controller off, so that it stays exactly there).
    void PutPlayer(Vec3 position) {
        level.controller->enabled = false;
        level.body->transform().SetPosition(position);
    }

    // Puts an item into the player's hand as a restore at creation does: a small box with its body,
    // collider and sound, following a hold point in front of the camera from the next frame on.
    game::HeldItem& GiveItem(const char* name) {
        auto& hold = scene().CreateObject("Hold Point", level.camera);
        hold.transform().SetLocalPosition({0.35f, -0.35f, 0.9f});
        auto& object = scene().CreateObject(name);
        object.SetActive(false);  // configured before it wakes
        object.transform().SetPosition(hold.transform().position());
        auto& item = object.AddComponent<game::HeldItem>();
        item.enabled = false;
        item.id = std::string(name) + " used";
        item.id2 = std::string(name) + " carried";
        item.target = hold.transform();
        item.rb = object.AddComponent<engine::Rigidbody>();
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.size = Vec3(0.2f);
        item.col = box;
        AddSound(object);
        item.player = *level.player;
        object.SetActive(true);
        level.player->SavedItem(item);
        return item;
    }

    const testing_support::TempFolder storeFolder_;
    HuntLevel level;
    float started_ = 0.0f;  // scene time of the frame in which the monster started
};

}  // namespace hunt_test
