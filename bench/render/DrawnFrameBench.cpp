// Frame time of a drawn level at 1280x720 on the offscreen driver (llvmpipe), as the game draws it: the
// engine frame with its scene gathered and drawn, a dark room of boxes, pillars and barrels, a torch
// spot light, three point lights and fog, the interface over it (buttons and a caption), then the
// picture finished (glFinish) and shown; with shadows_and_post the torch and the middle lamp cast
// shadows and the post pass tone-maps, corrects gamma, vignettes and adds grain.
// Counters: triangles drawn, mean and 95th-percentile frame time in ms, heap allocations per frame in
// steady state. SDL_VIDEODRIVER=offscreen is used unless the caller chose a driver.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/Session.h"
#include "engine/app/window/DrawnFrames.h"
#include "engine/app/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

void AddShape(engine::Scene& scene, const char* mesh, Vec3 position, Vec3 scale, engine::Color color) {
    auto& object = scene.CreateObject(mesh);
    object.transform().SetPosition(position);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.color = color;
}

template <class T>
T& AddInterface(engine::Scene& scene, const char* name, engine::Vec2 position, engine::Vec2 size) {
    auto& object = scene.CreateObject(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = engine::Vec2(0, 0);
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return object.AddComponent<T>();
}

void AddLight(engine::Scene& scene, engine::LightType type, Vec3 position, Vec3 euler, float range,
              bool shadows) {
    auto& object = scene.CreateObject("Light");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    auto& light = object.AddComponent<engine::Light>();
    light.type = type;
    light.range = range;
    light.spotAngle = 50.0f;
    light.intensity = type == engine::LightType::Spot ? 1.2f : 0.6f;
    light.shadows = shadows;
}

// A 60 x 60 room with `crates` boxes on a grid, a row of pillars (cylinders) and barrels (spheres), seen
// from one end at eye height.
void BuildLevel(engine::Scene& scene, int crates, bool shadowsAndPost) {
    auto& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 1.7f, -25});
    camera.transform().SetEulerAngles({8, 0, 0});
    camera.AddComponent<engine::Camera>();
    auto& settings = scene.CreateObject("Render Settings").AddComponent<engine::RenderSettings>();
    settings.ambientLight = {0.05f, 0.05f, 0.06f, 1.0f};
    settings.fog = true;
    settings.fogColor = {0.02f, 0.02f, 0.03f, 1.0f};
    settings.fogStartDistance = 4.0f;
    settings.fogEndDistance = 40.0f;
    settings.toneMapping = settings.gammaCorrection = settings.vignette = settings.filmGrain = shadowsAndPost;

    const engine::Color wall{0.35f, 0.33f, 0.3f, 1.0f};
    AddShape(scene, "box", {0, -0.5f, 0}, {60, 1, 60}, {0.25f, 0.22f, 0.2f, 1.0f});
    AddShape(scene, "box", {0, 2.5f, 30}, {60, 5, 1}, wall);
    AddShape(scene, "box", {0, 2.5f, -30}, {60, 5, 1}, wall);
    AddShape(scene, "box", {30, 2.5f, 0}, {1, 5, 60}, wall);
    AddShape(scene, "box", {-30, 2.5f, 0}, {1, 5, 60}, wall);
    for (int i = 0; i < crates; ++i) {
        AddShape(scene, "box",
                 {static_cast<float>(i % 20) * 2.5f - 24.0f, 0.5f, static_cast<float>(i / 20) * 2.5f - 15.0f},
                 Vec3(1.0f), {0.5f, 0.4f, 0.3f, 1.0f});
    }
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i) * 8.0f - 20.0f;
        AddShape(scene, "cylinder", {x, 2.5f, 10}, {0.8f, 2.5f, 0.8f}, wall);
        AddShape(scene, "sphere", {x + 2, 0.5f, -5}, Vec3(1.0f), {0.3f, 0.3f, 0.35f, 1.0f});
    }

    AddInterface<engine::Image>(scene, "Drop Button", {1100, 40}, {120, 120}).color = {1, 1, 1, 0.4f};
    AddInterface<engine::Image>(scene, "Throw Button", {960, 40}, {120, 120}).color = {1, 1, 1, 0.4f};
    auto& caption = AddInterface<engine::Text>(scene, "Days Left", {440, 600}, {400, 60});
    caption.text = "Осталось дней: 14";
    caption.fontSize = 32;

    AddLight(scene, engine::LightType::Spot, {0.3f, 1.5f, -24.5f}, {10, 0, 0}, 25.0f, shadowsAndPost);
    for (float x : {-15.0f, 0.0f, 15.0f})
        AddLight(scene, engine::LightType::Point, {x, 4, 5}, {0, 0, 0}, 12.0f, shadowsAndPost && x == 0.0f);
}

void BM_DrawnFrame1280x720(benchmark::State& state) {
    const auto opened = engine::Window::OpenOffscreen(kWidth, kHeight);
    if (!opened) {
        state.SkipWithError(opened.problem().c_str());
        return;
    }
    engine::Window& window = **opened;
    engine::SessionSettings screen;
    screen.screenWidth = kWidth;
    screen.screenHeight = kHeight;
    const auto session = engine::Session::Open(screen);
    {
        // Each frame finished (glFinish) before it is presented, so a frame's time includes its drawing.
        engine::DrawnFrames frames(window, 1.0f / 60.0f, {}, engine::DrawnFrames::Presenting::EachFrame);
        engine::Engine engine([](int) { return std::unique_ptr<engine::Scene>(); });
        engine::FrameDriver driver(engine, frames);
        auto scene = std::make_unique<engine::Scene>("level", 1);
        BuildLevel(*scene, static_cast<int>(state.range(0)), state.range(1) != 0);
        engine.scenes().Activate(std::move(scene));
        driver.Run(10);  // meshes uploaded, lists at full size

        std::vector<double> milliseconds;
        milliseconds.reserve(100000);
        const long allocationsBefore = bench::AllocationCount();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            driver.Step();
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        const long allocations = bench::AllocationCount() - allocationsBefore;

        std::sort(milliseconds.begin(), milliseconds.end());
        double sum = 0.0;
        for (double ms : milliseconds) sum += ms;
        state.counters["triangles"] = frames.presenter().sceneTriangleCount();
        state.counters["mean_ms"] = sum / static_cast<double>(milliseconds.size());
        state.counters["p95_ms"] = milliseconds[milliseconds.size() * 95 / 100];
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(milliseconds.size());
        engine.scenes().UnloadCurrent();
    }
}
BENCHMARK(BM_DrawnFrame1280x720)
    ->ArgNames({"crates", "shadows_and_post"})
    ->Args({100, 0})
    ->Args({300, 0})
    ->Args({300, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
