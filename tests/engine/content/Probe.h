#pragma once
// A test-only behaviour with a field of each common kind, that journals its lifecycle calls, and the
// registry and content folder the content tests share.

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTypes.h"

namespace content_test {

enum class Mode { Idle, Hunting };

class Probe : public engine::Behaviour {
public:
    float speed = 1.0f;
    int count = 0;
    std::string label;
    Mode mode = Mode::Idle;
    engine::Color tint;
    engine::Ref<engine::Transform> target;
    engine::Ref<Probe> partner;
    std::vector<engine::Ref<engine::GameObject>> others;
    std::string sound;  // the asset path as written
    std::vector<std::function<void()>> onPoked;

    // Journal of lifecycle calls and operations: "Awake Player", "OnEnable Player", "Ping Lamp".
    static inline std::vector<std::string> journal;

    void Awake() override { journal.push_back("Awake " + gameObject().name); }
    void OnEnable() override { journal.push_back("OnEnable " + gameObject().name); }
    void Ping() { journal.push_back("Ping " + gameObject().name); }
    void Poke() {
        for (auto& listener : onPoked) listener();
    }
    std::string LoadSound(const engine::AssetFile& file) {
        sound = file.relative;
        return std::filesystem::exists(file.path) ? "" : "no such file";
    }
};

// A behaviour that counts the input it sees and wanders by the random source, for headless runs.
class Watcher : public engine::Behaviour {
public:
    float step = 0.5f;
    int presses = 0;
    engine::Vec2 lastPress{0.0f};
    float vertical = 0.0f;
    int keyPresses = 0;
    int focusLosses = 0;
    int calls = 0;

    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) {
            ++presses;
            lastPress = engine::Vec2(engine::Input::mousePosition());
        }
        vertical = engine::Input::GetAxis("Vertical");
        if (engine::Input::GetKeyDown("3")) ++keyPresses;
        transform().Translate(engine::Vec3(engine::Random::Range(-step, step), 0.0f, 0.0f));
    }
    void CountBy(int amount) { calls += amount; }
    void OnApplicationFocus(bool focused) override {
        if (!focused) ++focusLosses;
    }
    void Count() {
        ++calls;
        engine::DebugLog("counted " + std::to_string(calls));
    }
};

// Counts presses on its own collider, and presses of the primary pointer anywhere.
class Clicks : public engine::Behaviour {
public:
    int mouseDowns = 0;
    int pointerPresses = 0;

    void OnMouseDown() override { ++mouseDowns; }
    void Update() override {
        if (engine::Input::GetMouseButtonDown(0)) ++pointerPresses;
    }
};

// Loads the scene of build index `target` when told to.
class SceneSwitch : public engine::Behaviour {
public:
    int target = 0;
    void Load() { engine::SceneManager::LoadScene(target); }
};

// A plain component whose object's name is a save key.
class Marker : public engine::Component {};

inline void RegisterProbe(engine::TypeRegistry& registry) {
    registry.Add<Marker>("Marker").SaveKeyObjectName();
    registry.Add<SceneSwitch>("SceneSwitch")
        .Field("target", &SceneSwitch::target)
        .Operation("Load", &SceneSwitch::Load);
    registry.Add<Clicks>("Clicks")
        .State("mouseDowns", &Clicks::mouseDowns)
        .State("pointerPresses", &Clicks::pointerPresses);
    registry.Add<Watcher>("Watcher")
        .Field("step", &Watcher::step)
        .State("presses", &Watcher::presses)
        .State("lastPress", &Watcher::lastPress)
        .State("vertical", &Watcher::vertical)
        .State("keyPresses", &Watcher::keyPresses)
        .State("focusLosses", &Watcher::focusLosses)
        .State("calls", &Watcher::calls)
        .Operation("Count", &Watcher::Count)
        .Operation("CountBy", &Watcher::CountBy);
    registry.Add<Probe>("Probe")
        .Field("speed", &Probe::speed)
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Enum("mode", &Probe::mode, {{"Idle", Mode::Idle}, {"Hunting", Mode::Hunting}})
        .Field("tint", &Probe::tint)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("others", &Probe::others)
        .Asset(
            "sound", [](const Probe& p) { return p.sound; }, &Probe::LoadSound)
        .Event("onPoked",
               [](Probe& p, engine::OperationCall call) { p.onPoked.push_back([call] { call({}); }); })
        .Operation("Ping", &Probe::Ping)
        .Operation("Poke", &Probe::Poke)
        .SaveKeyField("label");
}

inline std::filesystem::path FixtureContent() {
    return std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/content";
}

// The physics, render (with the camera), animation and UI types and Probe in a registry of the test's own, and the
// fixture content folder.
class ContentEnvironment {
public:
    ContentEnvironment() {
        engine::RegisterPhysicsTypes(registry);
        engine::RegisterRenderTypes(registry);
        engine::RegisterAnimationTypes(registry);
        engine::RegisterUiTypes(registry);
        RegisterProbe(registry);
        engine::SetContentRoot(FixtureContent());
        engine::SetDebugLogEcho(false);
        engine::ClearDebugLogLines();
        Probe::journal.clear();
    }
    ~ContentEnvironment() { engine::SetContentRoot({}); }

    engine::TypeRegistry registry;
};

}  // namespace content_test
