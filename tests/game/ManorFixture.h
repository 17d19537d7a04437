#pragma once
// The shipped game on the real engine: the scenes of content/ by build index, a real SQLite store in the
// test's own folder, a fixed frame time and a seed, and a recording game-services client. A test plays
// the manor as a player would: it puts the player where the player could walk, aims the view at what it
// wants and taps at the centre of the screen (the engine's press path), pushes the movement axes, and
// lets frames run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/catalog/AllTypes.h"
#include "core/MainMenu.h"
#include "core/MonsterPause.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/HeadlessFrames.h"
#include "engine/app/Session.h"
#include "engine/content/BuildList.h"
#include "engine/input/Input.h"
#include "engine/input/touch/PressRouter.h"
#include "engine/math/Math.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"
#include "engine/ui/RectTransform.h"
#include "enemy/Enemy.h"
#include "player/FirstPersonController.h"
#include "player/HeldItem.h"
#include "player/PlayerInteraction.h"
#include "services/GameServices.h"
#include "services/GameServicesIds.h"
#include "tests/services/RecordingGameServices.h"
#include "tests/support/TempFolder.h"

namespace manor_test {

using engine::Vec3;

// The shipped scenes' build indices.
constexpr int kMenu = 0;
constexpr int kGame = 1;
constexpr int kLose = 2;
constexpr int kWin = 3;

constexpr const char* kBody = "Player Rig/Player";
constexpr float kEyeAboveFeet = 2.72f;
constexpr float kBodyAboveFeet = 1.52f;

class ManorFixture : public ::testing::Test {
protected:
    // The frame time; a test of many minutes of play may take longer frames.
    float kDt = 0.02f;

    ManorFixture() { OpenSession(); }
    ~ManorFixture() override {
        CloseSession();
        game::GameServices::Reset();
        game::MainMenu::practice = false;
        game::MainMenu::rightLeft = true;
        game::MainMenu::sound = true;
        engine::Input::Reset();
    }

    // A session on the test's store file (kept across sessions, as the saved game is across launches).
    void OpenSession() {
        engine::SessionSettings settings;
        settings.seed = 7;
        settings.contentRoot = std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "content";
        settings.store = (folder_ / "save.db").string();
        settings.quietLog = true;
        auto opened = engine::Session::Open(settings);
        ASSERT_TRUE(opened) << opened.problem();
        session_ = std::move(*opened);
        game::GameServices::Install(std::make_unique<services_test::RecordingGameServices>(calls),
                                    game::GameServicesIds{"win", "loss", "time"});
        engine_ = std::make_unique<engine::Engine>(engine::BuildList::SceneBuilder(nightwake::RegisteredTypes()));
    }
    // Ends the run the way the game ends: a loss of focus first, so everything carried is saved.
    void CloseSession() {
        if (!engine_) return;
        engine_->SetFocus(false);
        engine_->scenes().UnloadCurrent();
        engine_.reset();
        session_.reset();
    }

    void Open(int buildIndex) { ASSERT_TRUE(engine_->scenes().LoadNow(buildIndex)); }
    // Opens the game scene and lets its fade-in end.
    void EnterGame() {
        Open(kGame);
        Run(4.0f);
    }
    int SceneIndex() const { return engine_->scene() ? engine_->scene()->buildIndex() : -1; }
    engine::Scene& scene() { return *engine_->scene(); }

    // Runs frames for `seconds`, with the axes as set, and on the first frame a tap at the screen's centre
    // or a key press when one is pending (the key is let go on the next frame).
    void Run(float seconds) {
        const int count = static_cast<int>(std::lround(seconds / kDt));
        engine::HeadlessFrames frames(kDt, [this](engine::Engine&, int) {
            engine::Input::BeginFrame();
            if (engine::Input::GetMouseButton(0)) engine::Input::ReleasePointer(0);
            if (!keyHeld_.empty()) engine::Input::ReleaseKey(keyHeld_);
            keyHeld_.swap(keyPending_);
            keyPending_.clear();
            if (!keyHeld_.empty()) engine::Input::PressKey(keyHeld_);
            for (const auto& [axis, value] : axes_) engine::Input::SetAxis(axis, value);
            if (tapPending_) {
                tapPending_ = false;
                const engine::Vec2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
                if (engine::RoutePress(centre) != engine::PressOwner::Interface) engine::Input::PressPointer(centre);
            }
        });
        engine::FrameDriver(*engine_, frames).Run(count);
    }
    // Runs until `done` holds (checked after each frame), for at most `seconds`; says whether it held.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kDt) {
            Run(kDt);
            if (done()) return true;
        }
        return false;
    }

    void SetAxis(const std::string& axis, float value) {
        axes_.erase(std::remove_if(axes_.begin(), axes_.end(), [&](const auto& a) { return a.first == axis; }),
                    axes_.end());
        axes_.push_back({axis, value});
    }
    void ReleaseAxes() {
        for (auto& [axis, value] : axes_) value = 0.0f;
    }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* found = scene().Find(path, true);
        if (!found) ADD_FAILURE() << "no object " << path;
        return *found;
    }
    bool Exists(const std::string& path) { return scene().Find(path, true) != nullptr; }
    template <class T>
    T& Get(const std::string& path) {
        T* found = Object(path).GetComponent<T>();
        if (!found) ADD_FAILURE() << path << " has no such component";
        return *found;
    }
    game::PlayerInteraction& Player() { return Get<game::PlayerInteraction>(kBody); }
    engine::GameObject& Body() { return Object(kBody); }
    game::Enemy& Monster() { return Get<game::Enemy>("Monster"); }
    std::string Held() { return std::string(Player().HeldItemID()); }

    // Puts the player's feet at `feet`, facing `yaw` degrees, as after a walk there. Frames follow so that
    // the physics world and the trigger volumes see the body where it now stands.
    void Stand(Vec3 feet, float yaw = 0.0f) {
        Body().transform().SetPosition(feet + Vec3(0.0f, kBodyAboveFeet, 0.0f));
        Get<game::FirstPersonController>(kBody).SetRotation(engine::Euler(0.0f, yaw, 0.0f));
        Run(0.1f);
    }
    // Turns the view (body yaw, camera pitch) so that the centre of the screen looks at `target`.
    void Aim(Vec3 target) {
        const Vec3 eye = Body().transform().position() + Vec3(0.0f, kEyeAboveFeet - kBodyAboveFeet, 0.0f);
        const Vec3 to = target - eye;
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const float pitch = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)));
        auto& controller = Get<game::FirstPersonController>(kBody);
        controller.SetRotation(engine::Euler(0.0f, yaw, 0.0f));
        controller.cameraTargetRot = engine::Euler(pitch, 0.0f, 0.0f);
        Run(kDt);
    }
    // Stands `distance` away from `target` (horizontally, on the floor at `floorY`, toward `from`),
    // aims at it and taps.
    void TapAt(Vec3 target, Vec3 from, float floorY = 0.0f) {
        Vec3 away = from - target;
        away.y = 0.0f;
        const Vec3 feet = target + glm::normalize(away) * 1.6f;
        Stand({feet.x, floorY, feet.z});
        Aim(target);
        tapPending_ = true;
        Run(0.1f);
    }
    // Takes the item at `path` from beside it.
    void Take(const std::string& path, Vec3 from, float floorY = 0.0f) {
        const std::string name = Object(path).name;
        TapAt(Object(path).transform().position(), from, floorY);
        ASSERT_EQ(Held(), name) << "could not take " << path;
    }
    // Presses the on-screen control at `path` (a button of the interface) as a finger would.
    void PressUi(const std::string& path) {
        const engine::Vec2 pixel = Get<engine::RectTransform>(path).screenRect().center();
        ASSERT_EQ(engine::RoutePress(pixel), engine::PressOwner::Interface) << path << " did not take the press";
        Run(0.1f);
    }
    // Presses `key` ("escape", "gamepad y") as a player would and lets it go.
    void PressKey(const std::string& key) {
        keyPending_ = key;
        Run(0.1f);
    }
    // Holds the monster where it is (the pause panel's seam) once its hunt has started.
    void HoldMonster(bool held) { static_cast<game::MonsterPause&>(Monster()).PauseEnemy(held); }

    testing_support::TempFolder folder_;
    std::vector<services_test::ClientCall> calls;

private:
    std::unique_ptr<engine::Session> session_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::pair<std::string, float>> axes_;
    bool tapPending_ = false;
    std::string keyPending_;
    std::string keyHeld_;
};

}  // namespace manor_test
