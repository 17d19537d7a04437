// The window loop, fed through SDL's event queue: presses reach the UI before the game, focus changes
// reach every behaviour, closing the window ends the loop.

#include "engine/app/window/DesktopLoop.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/desktop/OffscreenWindow.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vec2;

// The window's size in pixels. Press also uses the height to turn a y counted from the bottom into
// SDL's y counted from the top.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Records what the game sees of the pointer and of focus changes.
class Witness : public engine::Behaviour {
public:
    int pressesSeen = 0;
    std::vector<bool> focusChanges;
    void Update() override {
        // Counts frames in which the game sees the left button go down, so a press that the UI has
        // consumed leaves the count unchanged.
        if (engine::Input::GetMouseButtonDown(0)) ++pressesSeen;
    }
    void OnApplicationFocus(bool focused) override { focusChanges.push_back(focused); }
};

// Each test pushes SDL events and runs single steps of the loop. The scene holds two observers: a
// UI button that counts clicks in clicks_, and a Witness on the camera that records what gets past
// the UI.
class DesktopLoopTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        // Input state is static and outlives a test, so it is reset here and again in TearDown.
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
            // With anchors and pivot at (0, 0) the button covers x 0 to 100 and y 0 to 50, so a
            // press at (50, 25) hits its middle and one at (200, 200) misses it.
            rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0, 0);
            rect.sizeDelta = {100, 50};
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks_; });
        });
        loop_ = std::make_unique<engine::DesktopLoop>(engine_, *window_, nullptr);
    }
    void TearDown() override {
        // The loop was built on the engine and the window, so it goes before the fixture takes the
        // scene down.
        loop_.reset();
        EngineFixture::TearDown();
        engine::Input::Reset();
    }

    bool Step(std::initializer_list<SDL_Event> events) {
        // SDL_PushEvent takes a non-const pointer, hence the copy of each list element. It returns
        // 1 when the event was queued, 0 when a filter dropped it and a negative number on
        // failure.
        for (SDL_Event event : events) EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        return loop_->Step(kDt);
    }

    // A left-button press at a pixel counted from the bottom left, in window coordinates.
    static SDL_Event Press(Vec2 pixel) {
        SDL_Event event{};
        event.button.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(pixel.x);
        // For example, y = 25 from the bottom becomes 240 - 25 = 215 from the top.
        event.button.y = kHeight - static_cast<int>(pixel.y);
        return event;
    }
    static SDL_Event Release(Vec2 pixel) {
        SDL_Event event = Press(pixel);
        event.button.type = SDL_MOUSEBUTTONUP;
        return event;
    }
    static SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        return event;
    }

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::DesktopLoop> loop_;
    // Owned by the scene loaded in SetUp, so it must not be used once another scene has replaced
    // that one.
    Witness* witness_ = nullptr;
    int clicks_ = 0;
};

TEST_F(DesktopLoopTest, PressOnAButtonClicksItAndNeverReachesTheGame) {
    ASSERT_TRUE(Step({Press({50, 25})}));
    // The click counts on the press itself; the release comes later, so that the second press is a
    // new one.
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(witness_->pressesSeen, 0);
    ASSERT_TRUE(Step({Release({50, 25})}));

    ASSERT_TRUE(Step({Press({200, 200})}));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(witness_->pressesSeen, 1);
    // SetUp does not set the screen size itself; it is expected to match the window.
    EXPECT_EQ(engine::Screen::width(), kWidth);
}

TEST_F(DesktopLoopTest, FocusChangesReachTheBehaviours) {
    ASSERT_TRUE(Step({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}));
    ASSERT_TRUE(Step({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}));
    EXPECT_EQ(witness_->focusChanges, (std::vector<bool>{false, true}));
}

TEST_F(DesktopLoopTest, ClosingTheWindowEndsTheLoop) {
    ASSERT_TRUE(Step({}));
    const std::uint64_t framesBefore = scene().frame();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Step({quit}));
    EXPECT_EQ(scene().frame(), framesBefore);  // the closing frame does not run
}

TEST_F(DesktopLoopTest, SceneLoadsThroughTheLoadingScreen) {
    int builds = 0;
    engine_.scenes().SetBuilder(
        loop_->WithLoadingScreen([&](int buildIndex) -> std::unique_ptr<engine::Scene> {
            // Counted before the index is checked, so a build that returns null counts too: one
            // for scene 3 and one for scene 2 make the 2 expected below.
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

TEST_F(DesktopLoopTest, QuitFromTheGameEndsTheLoopAfterItsFrame) {
    engine::Application::Quit();
    EXPECT_FALSE(Step({}));
    // The request is made through a static call and would otherwise still stand when the next test
    // steps its loop.
    engine::Application::ClearQuitRequest();
}

}  // namespace
