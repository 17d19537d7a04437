#pragma once
// The game window: an SDL window with an OpenGL 3.3 core (or GLES 3.0) context and its entry points
// loaded. With SDL_VIDEODRIVER=offscreen the same window renders headless (tests, screenshots).

#include <memory>
#include <string>

#include "engine/base/Result.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Refuse SDL's headless video drivers (offscreen, dummy) unless SDL_VIDEODRIVER names them: a game
    // window nobody can see would run on forever. Screenshots and tests turn this off.
    bool requireDisplay = true;
    std::string title = "Nightwake";
};

// The largest side of a window or picture the command line may ask for.
inline constexpr int kMaxWindowSide = 16384;

// Reads "WIDTHxHEIGHT" (e.g. "1280x720") as the command line gives a size, each side from 1 to
// kMaxWindowSide; false for anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

class Window {
public:
    // Opens the window, or gives the one line saying why it cannot be opened.
    static Result<std::unique_ptr<Window>> Open(const WindowSettings& settings);
    // A window nobody sees, drawn by the software rasteriser on SDL's offscreen driver (unless
    // SDL_VIDEODRIVER names another), without vsync: screenshots, benchmarks and tests.
    static Result<std::unique_ptr<Window>> OpenOffscreen(int width, int height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    SDL_Window* handle() const { return window_; }
    // The drawable size in pixels (differs from the window size on high-density screens).
    int pixelWidth() const;
    int pixelHeight() const;
    void Present();

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

}  // namespace engine
