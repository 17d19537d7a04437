/*
 * Brings up SDL video, a window and an OpenGL context as one unit. Open goes through the steps in
 * order, and a failure undoes those already taken, newest first, before returning a Problem. A
 * Window object therefore exists only when all of them succeeded, and its destructor can release
 * everything without checks. OpenOffscreen takes the same path with different settings.
 */
#include "engine/app/window/Window.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/render/gl/GlApi.h"

namespace engine {
namespace {

// Has to run before SDL_CreateWindow, because SDL uses these attributes when it creates the window
// and then the context.
void RequestContextVersion() {
#ifdef NIGHTWAKE_GLES
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// Why no window could be seen, or "" when a display may be there. With neither an X11 nor a Wayland
// display, SDL would fall back to its offscreen driver.
std::string MissingDisplay() {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // An explicit driver choice skips the display check; an empty variable counts as unset.
    if (requested && *requested) return "";
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "";
}

bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DriverRequestedByName(const char* driver) {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // A substring search, since the variable may hold a comma-separated list: "x11,offscreen"
    // permits the offscreen driver.
    return requested && driver && std::strstr(requested, driver) != nullptr;
}

}  // namespace

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    // Digits only on each side, read without overflow, and no larger than a drawable surface can be.
    const char* const end = text.data() + text.size();
    // Parsed into locals so that the caller's width and height stay untouched on failure.
    int parsedWidth = 0;
    int parsedHeight = 0;
    const auto [afterWidth, widthError] = std::from_chars(text.data(), end, parsedWidth);
    // For "1280x720" the first read stops at the x and the second must use up the rest, so "1280x"
    // and "1280x720p" both fail. from_chars accepts a minus sign, which the range check then
    // rejects.
    if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return false;
    const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, parsedHeight);
    const auto inRange = [](int side) { return side > 0 && side <= kMaxWindowSide; };
    if (heightError != std::errc() || afterHeight != end || !inRange(parsedWidth) || !inRange(parsedHeight))
        return false;
    width = parsedWidth;
    height = parsedHeight;
    return true;
}

Result<std::unique_ptr<Window>> Window::Open(const WindowSettings& settings) {
    if (settings.requireDisplay) {
        if (const std::string missing = MissingDisplay(); !missing.empty()) {
            return Problem{"no display to open a window on (" + missing + ")"};
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Problem{std::string("no display to open a window on (") + SDL_GetError() + ")"};
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Catches the case where a display variable is set but SDL still ended up on a headless
    // driver. The driver is not null inside this branch, as IsHeadlessDriver is false for null.
    if (settings.requireDisplay && IsHeadlessDriver(driver) && !DriverRequestedByName(driver)) {
        const Problem problem{std::string("no display to open a window on (only SDL's ") + driver +
                              " driver is available)"};
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return problem;
    }
    RequestContextVersion();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This mode keeps the desktop resolution, so the configured width and height do not set the
    // fullscreen size.
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!window) {
        // The SDL error text is copied before the cleanup calls, which could replace it.
        const Problem problem{std::string("cannot open a window: ") + SDL_GetError()};
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return problem;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // SDL makes the new context current, which looking up entry points relies on. The lookup is
    // skipped when there is no context, and that is how the message below tells the two failures
    // apart.
    if (!context || !gl::LoadEntryPoints(reinterpret_cast<gl::ProcLoader>(SDL_GL_GetProcAddress))) {
        const Problem problem{std::string("cannot create an OpenGL 3.3 context: ") +
                              (context ? "version too old" : SDL_GetError())};
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return problem;
    }
    // The swap interval belongs to the current context, so it can be set only after the context
    // exists.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return std::unique_ptr<Window>(new Window(window, context));
}

Result<std::unique_ptr<Window>> Window::OpenOffscreen(int width, int height) {
    // Must precede SDL_InitSubSystem, which chooses the driver. The final 0 keeps a value that is
    // already set; otherwise the variable stays set for the rest of the process.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.requireDisplay = false;
    return Open(settings);
}

Window::~Window() {
    // The context goes before its window, and the video subsystem last.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::pixelWidth() const {
    int width = 0;
    // Asked of SDL on each call, so a resize shows at once with no cached size to update.
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int Window::pixelHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
