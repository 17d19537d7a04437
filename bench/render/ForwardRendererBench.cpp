// Frame time of the renderer at 1280x720 on the offscreen driver (llvmpipe): a dark level of a few
// thousand lit triangles, a torch spot light, three point lights and fog, as the game draws it.
// SDL_VIDEODRIVER=offscreen is set here when the caller has not chosen a driver.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/window/Window.h"
#include "engine/render/gl/ForwardRenderer.h"
#include "engine/render/gl/GpuMesh.h"

namespace {

using engine::Vec3;

// A unit cube centred on the origin, 24 vertices with face normals, 12 triangles.
std::unique_ptr<engine::gl::GpuMesh> Cube() {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 normal(0.0f);
            normal[axis] = sign;
            Vec3 u(0.0f);
            Vec3 v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const auto base = static_cast<std::uint32_t>(positions.size());
            for (Vec3 corner : {-u - v, u - v, u + v, -u + v}) {
                positions.push_back(normal * 0.5f + corner);
                normals.push_back(normal);
            }
            for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
        }
    }
    return std::make_unique<engine::gl::GpuMesh>(positions, normals, std::span<const engine::Vec2>{},
                                                 indices);
}

void BM_DrawLevel1280x720(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    std::string error;
    engine::WindowSettings settings;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    settings.requireDisplay = false;
    auto window = engine::Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::gl::ForwardRenderer renderer;
    auto cube = Cube();

    engine::gl::RenderFrame frame;
    frame.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    frame.view = glm::lookAtLH(Vec3(0, 1.7f, -20), Vec3(0, 1.0f, 0), Vec3(0, 1, 0));
    frame.cameraPosition = {0, 1.7f, -20};
    frame.ambient = Vec3(0.05f);
    frame.fog = {engine::gl::FogData::Mode::Linear, {0.02f, 0.02f, 0.03f, 1.0f}, 5.0f, 40.0f, 0.0f};
    frame.clearColor = frame.fog.color;
    // Floor and walls, then crates on a grid: 1 + 4 + state.range(0) cubes of 12 triangles.
    const auto box = [&](Vec3 centre, Vec3 size) {
        const engine::Mat4 model = glm::scale(glm::translate(engine::Mat4(1.0f), centre), size);
        frame.items.push_back({cube.get(), nullptr, model, {0.6f, 0.55f, 0.5f, 1.0f}});
    };
    box({0, -0.5f, 0}, {60, 1, 60});
    box({0, 2, 30}, {60, 4, 1});
    box({0, 2, -30}, {60, 4, 1});
    box({30, 2, 0}, {1, 4, 60});
    box({-30, 2, 0}, {1, 4, 60});
    const int crates = static_cast<int>(state.range(0));
    for (int i = 0; i < crates; ++i) {
        box({static_cast<float>(i % 20) * 2.5f - 24.0f, 0.5f, static_cast<float>(i / 20) * 2.5f - 15.0f},
            Vec3(1.0f));
    }
    frame.lights.push_back(
        {false, {0, 1.6f, -20}, glm::normalize(Vec3(0, -0.2f, 1)), Vec3(1.2f), 25.0f, 50.0f});
    for (float x : {-15.0f, 0.0f, 15.0f})
        frame.lights.push_back({false, {x, 3.5f, 5}, {0, -1, 0}, Vec3(0.6f, 0.5f, 0.4f), 12.0f, 0.0f});

    for (auto _ : state) {
        renderer.Draw(frame, kWidth, kHeight);
        window->Present();
        glFinish();
    }
    state.counters["triangles"] = static_cast<double>(frame.items.size() * 12);
}
BENCHMARK(BM_DrawLevel1280x720)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
