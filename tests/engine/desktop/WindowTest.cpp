// Opening the game window: with no display it fails at once with a reason, rather than running unseen.

#include "engine/app/window/Window.h"

#include <gtest/gtest.h>

#include "tests/engine/desktop/OffscreenWindow.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for the test's duration.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the variable is changed, because the
        // pointer from getenv may stop being valid once setenv or unsetenv runs. A variable that
        // was not set leaves `old_` empty, which keeps "unset" apart from "set to an empty text".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, and the destructor reads it again, so the name must outlive this
    // object. The tests pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(WindowTest, GameWindowWithoutADisplayFailsWithTheReason) {
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    ScopedEnvironment x11("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    const auto window = engine::Window::Open({});
    ASSERT_FALSE(window);
    EXPECT_NE(window.problem().find("no display"), std::string::npos) << window.problem();
}

TEST(WindowTest, OffscreenDriverOpensWhenAskedForByName) {
    // Declared before the window, so it is destroyed after it: the window closes while the driver
    // variable still holds this value.
    ScopedEnvironment driver("SDL_VIDEODRIVER", "offscreen");
    testing_support::KeepGlDriverLoaded();
    engine::WindowSettings settings;
    settings.width = 64;
    settings.height = 32;
    const auto window = engine::Window::Open(settings);
    ASSERT_TRUE(window) << window.problem();
    EXPECT_EQ((*window)->pixelWidth(), 64);
    EXPECT_EQ((*window)->pixelHeight(), 32);
}

TEST(WindowTest, SizesReadFromTheCommandLine) {
    struct Case {
        const char* text;
        bool valid;
        int width;
        int height;
    };
    // The largest accepted side is 16384; 16385 is refused. Signs, a leading space, trailing
    // characters and a zero side are refused too.
    const Case cases[] = {
        {"1280x720", true, 1280, 720}, {"64x32", true, 64, 32},        {"1280", false, 0, 0},
        {"0x720", false, 0, 0},        {"1280x720x", false, 0, 0},     {"axb", false, 0, 0},
        {"-5x10", false, 0, 0},        {"99999999999x1", false, 0, 0}, {"16384x16384", true, 16384, 16384},
        {"16385x10", false, 0, 0},     {" 64x32", false, 0, 0},        {"+64x32", false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both start at zero, and refused texts expect zero, so the case "1280x720x" also checks
        // that no half-read width of 1280 is left behind.
        int width = 0;
        int height = 0;
        EXPECT_EQ(engine::ParseWindowSize(c.text, width, height), c.valid);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    }
}

}  // namespace
