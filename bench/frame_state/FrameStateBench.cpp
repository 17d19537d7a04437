// Per-frame cost of the state-only platform components in a scene of the game's size: 100 sound sources
// (a third of them looping, one-shots firing), 10 skinned meshes seen by 2 cameras, a UI of 60 graphics
// with fitted texts and immediate labels, and input fed every frame. Budget: well under the 1 ms frame,
// and no allocation per frame once running. Also the pointer's UI hit test and the drawer's draw order.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/HeadlessFrames.h"
#include "engine/app/Session.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPointer.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// Plays a short one-shot on its source every `period` frames and shows a label, as diagnostics do.
class Chatter : public engine::Behaviour {
public:
    engine::AudioSource* source = nullptr;
    engine::AudioClipPtr shot;
    int period = 30;
    void Update() override {
        if (++frames_ % period == 0) source->PlayOneShot(shot);
        engine::GUI::Label({10, 10, 300, 20}, "diagnostics");
    }

private:
    int frames_ = 0;
};

engine::AudioClipPtr Clip(float seconds) {
    return std::make_shared<const engine::AudioClip>(
        "bench", 1, 1000, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 1000.0f), 0));
}

engine::RectTransform& Element(engine::Scene& scene, const std::string& name, Vec2 position, Vec2 size,
                               engine::GameObject* parent) {
    auto& rect = scene.CreateObject(name, parent ? &parent->transform() : nullptr)
                     .AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

void BuildLevel(engine::Scene& s) {
    for (int i = 0; i < 2; ++i) {
        auto& eye = s.CreateObject("Camera " + std::to_string(i));
        eye.transform().SetEulerAngles({0, 180.0f * static_cast<float>(i), 0});
        eye.AddComponent<engine::Camera>();
    }
    const auto longClip = Clip(60.0f);
    const auto shortClip = Clip(0.3f);
    for (int i = 0; i < 100; ++i) {
        auto& object = s.CreateObject("Sound " + std::to_string(i));
        auto& source = object.AddComponent<engine::AudioSource>();
        source.clip = i % 3 == 0 ? shortClip : longClip;
        source.loop = i % 3 == 0;
        if (i % 10 == 0) {
            auto& chatter = object.AddComponent<Chatter>();
            chatter.source = &source;
            chatter.shot = shortClip;
        }
    }
    for (int i = 0; i < 10; ++i) {
        auto& monster = s.CreateObject("Monster " + std::to_string(i));
        monster.transform().SetPosition({static_cast<float>(i * 7 - 35), 0, 20});
        monster.AddComponent<engine::SkinnedMeshRenderer>().mesh = "capsule";
    }
    // A canvas of 20 panels, each with an image, a fitted text and an icon.
    auto& canvas = Element(s, "Canvas", {0, 0}, {1280, 720}, nullptr).gameObject();
    for (int i = 0; i < 20; ++i) {
        auto& panel = Element(s, "Panel " + std::to_string(i),
                              {static_cast<float>(i % 5) * 250.0f, static_cast<float>(i / 5) * 180.0f},
                              {240, 170}, &canvas)
                          .gameObject();
        panel.AddComponent<engine::Image>();
        auto& caption = Element(s, "Caption", {10, 10}, {220, 0}, &panel).gameObject();
        caption.AddComponent<engine::Text>().text =
            "A letter of a few words, wrapped onto several lines of text";
        caption.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
        Element(s, "Icon", {200, 130}, {30, 30}, &panel).gameObject().AddComponent<engine::Image>();
    }
}

// The player walking and turning with the pointer held at the centre, every frame.
void WalkAndLook(engine::Engine&, int) {
    engine::Input::BeginFrame();
    engine::Input::SetAxis("Vertical", 1.0f);
    engine::Input::SetAxis("Mouse_X", 0.1f);
    engine::Input::PressKey("w");
    engine::Input::SetPointer({640, 360});
}

struct Level {
    Level() {
        engine.scenes().Activate([] {
            auto scene = std::make_unique<engine::Scene>("bench", 1);
            BuildLevel(*scene);
            return scene;
        }());
        driver.Run(120);  // past first-time growth of every buffer
    }
    ~Level() { engine.scenes().UnloadCurrent(); }

    const engine::Result<std::unique_ptr<engine::Session>> session =
        engine::Session::Open(engine::SessionSettings());
    engine::Engine engine{[](int) { return std::unique_ptr<engine::Scene>(); }};
    engine::HeadlessFrames frames{kDt, WalkAndLook};
    engine::FrameDriver driver{engine, frames};
};

void BM_FrameWithStateComponents(benchmark::State& state) {
    Level level;
    long frames = 0;
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        level.driver.Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithStateComponents)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    Level level;
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 1270.0f ? 0.0f : x + 13.0f;
        benchmark::DoNotOptimize(engine::UiHitTest({x, 400.0f}));
    }
}
BENCHMARK(BM_UiHitTest)->Unit(benchmark::kMicrosecond);

void BM_GatherGraphicsInDrawOrder(benchmark::State& state) {
    Level level;
    std::vector<engine::Graphic*> order;
    for (auto _ : state) {
        engine::Graphic::GatherInDrawOrder(order);
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_GatherGraphicsInDrawOrder)->Unit(benchmark::kMicrosecond);

}  // namespace
