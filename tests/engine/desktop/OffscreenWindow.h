#pragma once
// A real window and GL context on SDL's offscreen driver (llvmpipe), for tests that draw and read pixels.

#include <gtest/gtest.h>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/window/Window.h"

namespace testing_support {

// Marks the loaded Mesa libraries never to be unmapped, so allocations they keep until exit still name
// them for the leak checker's suppressions after the driver itself is let go.
inline void PinLoadedGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            for (const char* driver : {"mesa", "gallium", "_dri.so", "LLVM", "glapi"}) {
                if (path.find(driver) != std::string_view::npos) {
                    dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
}

// Keeps SDL video and the GL driver loaded for the whole test process: the driver's own allocations then
// stay attributable to it, which the leak checker's suppressions rely on (MesaLeakSuppressions.cpp).
// At exit the driver is let go before the leak checker runs (atexit handlers run last-registered
// first), so its rasteriser threads are joined and not still running while the checker stops the world.
inline void KeepGlDriverLoaded() {
    static const bool loaded = [] {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) return false;
        std::atexit([] {
            PinLoadedGlDriver();
            SDL_GL_UnloadLibrary();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        });
        return true;
    }();
    EXPECT_TRUE(loaded) << SDL_GetError();
}

inline std::unique_ptr<engine::Window> OpenOffscreenWindow(int width, int height) {
    KeepGlDriverLoaded();
    engine::Result<std::unique_ptr<engine::Window>> window = engine::Window::OpenOffscreen(width, height);
    if (!window) {
        ADD_FAILURE() << window.problem();
        return nullptr;
    }
    return std::move(*window);
}

}  // namespace testing_support
