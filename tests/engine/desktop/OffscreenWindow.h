#pragma once
// A real window and GL context on SDL's offscreen driver (llvmpipe), for tests that draw and read pixels.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/window/Window.h"

namespace testing_support {

// Keeps SDL video and the GL driver loaded for the whole test process: the driver's own allocations then
// stay attributable to it, which the leak checker's suppressions rely on (MesaLeakSuppressions.cpp).
inline void KeepGlDriverLoaded() {
    static const bool loaded = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
    EXPECT_TRUE(loaded) << SDL_GetError();
}

inline std::unique_ptr<engine::Window> OpenOffscreenWindow(int width, int height) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    KeepGlDriverLoaded();
    std::string error;
    engine::WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.requireDisplay = false;
    auto window = engine::Window::Open(settings, error);
    EXPECT_TRUE(window) << error;
    return window;
}

}  // namespace testing_support
