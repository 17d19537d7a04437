// The window's frames, fed through SDL's event queue and run by the frame driver: the pointer starts
// captured, presses reach the UI before the game, the on-screen controls follow the device in use, focus
// changes reach every behaviour, closing the window ends the run, and every way out ends the game with a
// loss of focus before the store is checkpointed.

#include "engine/app/window/WindowFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/FrameDriver.h"
#include "engine/input/Input.h"
#include "engine/input/touch/FreePointer.h"
#include "engine/input/touch/TouchControl.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Screen.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Vec2;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Records what the game sees of the pointer and of focus changes.
class Witness : public engine::Behaviour {
public:
    int pressesSeen = 0;
    Vec2 lastPress{-1.0f};
    std::vector<bool> focusChanges;
    void Update() override {
        if (!engine::Input::GetMouseButtonDown(0)) return;
        ++pressesSeen;
        lastPress = Vec2(engine::Input::mousePosition());
    }
    // Saves how many times focus was lost, as the game's behaviours save what they carry.
    void OnApplicationFocus(bool focused) override {
        focusChanges.push_back(focused);
        if (!focused) engine::Store::SetInt("focus losses", engine::Store::GetInt("focus losses", 0) + 1);
    }
};

class WindowFramesTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        engine::Input::Reset();
        window_ = testing_support::OpenOffscreenWindow(kWidth, kHeight);
        ASSERT_TRUE(window_);
        Load([this](engine::Scene& scene) {
            auto& camera = scene.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            witness_ = &camera.AddComponent<Witness>();
            // A 100 x 50 button in the bottom-left corner.
            auto& button = scene.CreateObject("Button");
            auto& rect = button.AddComponent<engine::RectTransform>();
            rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0, 0);
            rect.sizeDelta = {100, 50};
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks_; });
        });
        frames_ = std::make_unique<engine::WindowFrames>(*window_, nullptr);
        driver_ = std::make_unique<engine::FrameDriver>(engine_, *frames_);
    }
    void TearDown() override {
        driver_.reset();
        frames_.reset();
        EngineFixture::TearDown();
        engine::Input::Reset();
        engine::TouchControl::SetHidden(false);
        engine::DebugDraw::enabled = false;
    }

    bool Step(std::initializer_list<SDL_Event> events) {
        for (SDL_Event event : events) EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        return driver_->Step();
    }

    // A left-button press at a pixel counted from the bottom left, in window coordinates.
    static SDL_Event Press(Vec2 pixel) {
        SDL_Event event{};
        event.button.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(pixel.x);
        event.button.y = kHeight - static_cast<int>(pixel.y);
        return event;
    }
    static SDL_Event Release(Vec2 pixel) {
        SDL_Event event = Press(pixel);
        event.button.type = SDL_MOUSEBUTTONUP;
        return event;
    }
    static SDL_Event Key(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.key.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        return event;
    }
    static SDL_Event Finger(Uint32 type) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 1;
        event.tfinger.x = event.tfinger.y = 0.5f;
        return event;
    }
    static SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        return event;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::WindowFrames> frames_;
    std::unique_ptr<engine::FrameDriver> driver_;
    Witness* witness_ = nullptr;
    int clicks_ = 0;
};

TEST_F(WindowFramesTest, F3TurnsTheDebugViewOnAndOff) {
    ASSERT_FALSE(engine::DebugDraw::enabled);
    SDL_Event release = Key(SDLK_F3);
    release.key.type = SDL_KEYUP;
    ASSERT_TRUE(Step({Key(SDLK_F3)}));
    EXPECT_TRUE(engine::DebugDraw::enabled);
    ASSERT_TRUE(Step({release}));
    EXPECT_TRUE(engine::DebugDraw::enabled) << "letting go keeps it on";
    ASSERT_TRUE(Step({Key(SDLK_F3)}));
    EXPECT_FALSE(engine::DebugDraw::enabled);
}

TEST_F(WindowFramesTest, PointerStartsCapturedAndClicksTapAtTheCentre) {
    ASSERT_TRUE(Step({Press({50, 25})}));
    EXPECT_TRUE(engine::Input::pointerCaptured());
    EXPECT_EQ(clicks_, 0) << "the captured pointer is not over the button";
    EXPECT_EQ(witness_->pressesSeen, 1);
    EXPECT_EQ(witness_->lastPress, Vec2(kWidth / 2, kHeight / 2));
    EXPECT_EQ(engine::Screen::width(), kWidth);
}

// Esc frees the pointer for the interface; the click that captures it again uses nothing.
TEST_F(WindowFramesTest, FreedPointerClicksButtonsAndTheNextClickOnlyCapturesIt) {
    ASSERT_TRUE(Step({Key(SDLK_ESCAPE)}));
    EXPECT_FALSE(engine::Input::pointerCaptured());
    ASSERT_TRUE(Step({Press({50, 25})}));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(witness_->pressesSeen, 0);
    ASSERT_TRUE(Step({Release({50, 25})}));

    ASSERT_TRUE(Step({Press({200, 200})}));
    EXPECT_TRUE(engine::Input::pointerCaptured());
    EXPECT_EQ(witness_->pressesSeen, 0);
    ASSERT_TRUE(Step({Release({200, 200})}));
    ASSERT_TRUE(Step({Press({200, 200})}));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(witness_->pressesSeen, 1);
}

// A scene with a FreePointer (a menu) frees the pointer from its first frame; clicks beside its buttons
// and the capture key leave it free. The next scene without one captures it again.
TEST_F(WindowFramesTest, AFreePointerSceneKeepsThePointerFreeUntilAGameSceneCapturesIt) {
    Load([](engine::Scene& scene) { scene.CreateObject("Menu").AddComponent<engine::FreePointer>(); }, 0);
    ASSERT_TRUE(Step({}));
    EXPECT_FALSE(engine::Input::pointerCaptured());
    SDL_Event tabUp = Key(SDLK_TAB);
    tabUp.key.type = SDL_KEYUP;
    ASSERT_TRUE(Step({Press({200, 200}), Release({200, 200}), Key(SDLK_TAB), tabUp}));
    EXPECT_FALSE(engine::Input::pointerCaptured()) << "neither a click nor the capture key captures it";

    Load([](engine::Scene& scene) { scene.CreateObject("Room"); }, 1);
    ASSERT_TRUE(Step({}));
    EXPECT_TRUE(engine::Input::pointerCaptured());
}

// The on-screen controls are hidden on a desktop, appear with the first touch and hide again when the
// keyboard, the mouse or a gamepad is used.
TEST_F(WindowFramesTest, OnScreenControlsShowOnlyWhileTouchIsInUse) {
    ASSERT_TRUE(Step({}));
    EXPECT_TRUE(engine::TouchControl::hidden());

    SDL_Event stick{};
    stick.caxis.type = SDL_CONTROLLERAXISMOTION;
    stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    stick.caxis.value = 30000;
    SDL_Event motion{};
    motion.motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 4;
    const std::pair<const char*, SDL_Event> others[] = {
        {"key", Key(SDLK_w)}, {"mouse", motion}, {"gamepad", stick}};
    for (const auto& [name, other] : others) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Step({Finger(SDL_FINGERDOWN)}));
        EXPECT_FALSE(engine::TouchControl::hidden());
        ASSERT_TRUE(Step({Finger(SDL_FINGERUP)}));
        ASSERT_TRUE(Step({other}));
        EXPECT_TRUE(engine::TouchControl::hidden());
    }
}

TEST_F(WindowFramesTest, FocusChangesReachTheBehaviours) {
    ASSERT_TRUE(Step({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}));
    ASSERT_TRUE(Step({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}));
    EXPECT_EQ(witness_->focusChanges, (std::vector<bool>{false, true}));
}

TEST_F(WindowFramesTest, ClosingTheWindowEndsTheLoop) {
    ASSERT_TRUE(Step({}));
    const std::uint64_t framesBefore = scene().frame();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Step({quit}));
    EXPECT_EQ(scene().frame(), framesBefore);  // the closing frame does not run
}

TEST_F(WindowFramesTest, SceneLoadsThroughTheLoadingScreen) {
    int builds = 0;
    engine_.scenes().SetBuilder(
        frames_->WithLoadingScreen([&](int buildIndex) -> std::unique_ptr<engine::Scene> {
            ++builds;
            if (buildIndex != 2) return nullptr;
            auto next = std::make_unique<engine::Scene>("next", buildIndex);
            next->CreateObject("Lose Screen");
            return next;
        }));
    engine::SceneManager::LoadScene(3);  // no such scene: the current one stays
    ASSERT_TRUE(Step({}));
    EXPECT_EQ(scene().buildIndex(), 1);

    engine::SceneManager::LoadScene(2);
    ASSERT_TRUE(Step({}));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(scene().buildIndex(), 2);
    EXPECT_NE(scene().Find("Lose Screen"), nullptr);
}

TEST_F(WindowFramesTest, QuitFromTheGameEndsTheLoopAfterItsFrame) {
    engine::Application::Quit();
    EXPECT_FALSE(Step({}));
    engine::Application::ClearQuitRequest();
}

// Closing the window, its close button, the game's own quit and the quit key all end the run; the game
// then ends with one loss of focus, which the behaviours save on, and the store file holds it for the
// next start.
TEST_F(WindowFramesTest, EveryWayOutLosesFocusThenLeavesTheStoreOnDisk) {
    struct WayOut {
        const char* name;
        std::function<void()> take;
    };
    const WayOut ways[] = {
        {"window closed", [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
        {"close button", [] {
             SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE);
             SDL_PushEvent(&close);
         }},
        {"game quit", [] { engine::Application::Quit(); }},
        {"quit key", [] {
             SDL_Event ctrlQ = Key(SDLK_q, KMOD_LCTRL);
             SDL_PushEvent(&ctrlQ);
         }},
    };
    for (const WayOut& way : ways) {
        SCOPED_TRACE(way.name);
        const testing_support::TempFolder folder;
        engine::Store::Use(std::make_unique<engine::SqliteStore>(folder / "save.db"));
        witness_->focusChanges.clear();
        ASSERT_TRUE(Step({}));
        way.take();
        EXPECT_EQ(driver_->Run(100), 0);
        EXPECT_TRUE(witness_->focusChanges.empty());
        driver_->EndGame();
        EXPECT_EQ(witness_->focusChanges, (std::vector<bool>{false}));
        // What the next start of the game reads: a connection of its own to the file.
        EXPECT_EQ(engine::SqliteStore(folder / "save.db").GetInt("focus losses", 0), 1);
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        engine::Application::ClearQuitRequest();
        driver_ = std::make_unique<engine::FrameDriver>(engine_, *frames_);
    }
}

}  // namespace
