/*
 * Runs one named workload from start to finish and returns its report, or nothing and a reason in
 * `problem`. RunWorkload picks one of three runners by name; each opens a session, builds and
 * activates a scene, times the frames through one shared loop, gathers its detail text and unloads
 * the scene. The order matters: the session comes before the engine and scene, the load clock
 * stops before the first frame, and anything read from the scene or the frame source is read
 * before that object goes. RunWorkload then adds the label and peak memory, which the runners
 * leave unset.
 */
#include "app/bench/Workloads.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "app/bench/ManorWalk.h"
#include "app/bench/PeerLevel.h"
#include "app/bench/RoomLevel.h"
#include "app/catalog/AllTypes.h"
#include "core/MainMenu.h"
#include "core/SaveKeys.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/HeadlessFrames.h"
#include "engine/app/Session.h"
#include "engine/app/window/DrawnFrames.h"
#include "engine/app/window/Window.h"
#include "engine/content/BuildList.h"
#include "engine/content/SceneArgument.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/registry/ContentPath.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/store/Store.h"

namespace nightwake::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameTime = 0.02f;  // 50 Hz: one physics step a frame
// At 0.02 s a frame this is 60 seconds of play, against 20 seconds for the drawn count.
constexpr int kHeadlessFrames = 3000;
constexpr int kDrawnFrames = 1000;
constexpr int kDrawWidth = 1280;
constexpr int kDrawHeight = 720;
constexpr const char* kSandbox = "scenes/sandbox.json";
constexpr int kManor = 1;  // the game scene's build index

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs `frames` frames, timing each.
FrameTimes RunTimed(engine::Engine& engine, engine::FrameSource& source, int frames, int warmUp) {
    // Storage is reserved up front so that a growing vector does not disturb the timings.
    FrameTimes times(frames, warmUp);
    engine::FrameDriver driver(engine, source);
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        // A step that reports the end is not recorded, so a run can hold fewer frames than asked
        // for; the reports take their count from recorded(), not from the request.
        if (!driver.Step()) break;
        times.Record(Clock::now() - start);
    }
    return times;
}

// The drawn sandbox's player walks forward, turning slowly, and looks about.
void ScriptedWalk(engine::Engine&, int frame) {
    engine::Input::BeginFrame();
    engine::Input::SetAxis("Vertical", 1.0f);
    // Integer division makes the input switch sides in blocks. At frame 250, 250 / 200 = 1 is odd,
    // so the walk turns with -0.3, while 250 / 100 = 2 is even, so the look axis below gets +0.05.
    engine::Input::SetAxis("Horizontal", (frame / 200) % 2 == 0 ? 0.3f : -0.3f);
    engine::Input::SetAxis("Mouse_X", 0.4f);
    engine::Input::SetAxis("Mouse_Y", (frame / 100) % 2 == 0 ? 0.05f : -0.05f);
}

// The workload's session (quiet, on the given content folder, its screen the drawn size), or null
// with `problem` saying why it cannot be opened.
std::unique_ptr<engine::Session> OpenSession(const WorkloadSettings& settings, std::string& problem) {
    engine::SessionSettings sessionSettings;
    sessionSettings.contentRoot = settings.content;
    sessionSettings.quietLog = true;
    // The size is set for headless runs too, so the session's screen is the same whether or not a
    // window is opened.
    sessionSettings.screenWidth = kDrawWidth;
    sessionSettings.screenHeight = kDrawHeight;
    auto session = engine::Session::Open(sessionSettings);
    if (!session) {
        problem = session.problem();
        return nullptr;
    }
    // Moves the session out of the result object; the caller owns it and keeps it until its engine
    // and scene are gone.
    return std::move(*session);
}

// An offscreen window of the drawn size, or null with `problem` saying why.
std::unique_ptr<engine::Window> OpenWindow(std::string& problem) {
    auto window = engine::Window::OpenOffscreen(kDrawWidth, kDrawHeight);
    if (!window) {
        problem = window.problem();
        return nullptr;
    }
    return std::move(*window);
}

// How a drawn run describes itself: the window, llvmpipe's threads, what was in view.
std::string DrawnDetail(const engine::DrawnFrames& frames) {
    // getenv gives null for an unset variable, and adding a null pointer to a string is undefined,
    // hence the fallback text.
    const char* threads = std::getenv("LP_NUM_THREADS");
    // The size is written out by hand and has to follow kDrawWidth and kDrawHeight. Cutting the
    // scale to four characters turns "0.750000" into "0.75".
    return std::string("1280x720 offscreen, LP_NUM_THREADS=") + (threads ? threads : "(default)") + ", " +
           std::to_string(frames.presenter().sceneTriangleCount()) + " triangles in view, render scale " +
           std::to_string(frames.presenter().lastRenderScale()).substr(0, 4);
}

void ApplyRenderScale(const WorkloadSettings& settings) {
    // Without a requested scale the active settings stay as they are. With one, the adaptive mode
    // is switched off as well, so that it cannot move the scale during the run. The runners call
    // this once the scene is active and before the first frame.
    if (!settings.renderScale) return;
    engine::RenderSettings::active().renderScale = *settings.renderScale;
    engine::RenderSettings::active().adaptiveRenderScale = false;
}

std::optional<BenchReport> RunPeer(const WorkloadSettings& settings, std::string& problem) {
    const auto session = OpenSession(settings, problem);
    if (!session) return std::nullopt;

    // The engine's scene builder returns nothing, because this level is made in code and handed
    // over through Activate.
    engine::Engine engine([](int) { return std::unique_ptr<engine::Scene>(); });
    const Clock::time_point loadStart = Clock::now();
    auto scene = std::make_unique<engine::Scene>("peer");
    PeerLevelSettings level;
    // Only `scale` adds props; `peer` keeps both extras at zero. With 500 props and `only` set to
    // "static" the level gets 500 crates and no extra boxes, while an empty `only` gives 500 of
    // each.
    if (settings.workload == "scale") {
        if (settings.only != "dynamic") level.extraStatic = settings.props;
        if (settings.only != "static") level.extraDynamic = settings.props;
    }
    BuildPeerLevel(*scene, level);
    // Taken before the move below, which empties `scene`; the reference is good until the scene is
    // unloaded.
    engine::Scene& running = *scene;
    engine.scenes().Activate(std::move(scene));
    engine::NavMeshWorld& navigation = running.System<engine::NavMeshWorld>();
    // Asked for here so that getting the navmesh counts as loading. Otherwise PeerWalk's first
    // path query, in frame 0, would be the first to ask for it.
    navigation.navMesh();
    BenchReport report;
    report.loadMs = MillisecondsSince(loadStart);

    // The feed only opens the input frame and sets no axis, since PeerWalk moves the character by
    // itself.
    engine::HeadlessFrames frames(kFrameTime, [](engine::Engine&, int) { engine::Input::BeginFrame(); });
    const FrameTimes times =
        RunTimed(engine, frames, settings.frames.value_or(kHeadlessFrames), settings.warmUp);
    report.figures = times.Figures();
    report.framesRun = times.recorded();
    // The walker belongs to the scene, so its counters have to be read before the scene is
    // unloaded.
    const PeerWalk* walk = running.FindObjectOfType<PeerWalk>();
    std::ostringstream detail;
    detail << "ray hits " << walk->rayHits() << ", paths found " << walk->pathsFound() << ", props +"
           << level.extraStatic << " static +" << level.extraDynamic << " dynamic, navmesh "
           << (navigation.loadedFromCache() ? "from the cache" : "built");
    report.detail = detail.str();
    const Clock::time_point unloadStart = Clock::now();
    engine.scenes().UnloadCurrent();
    report.unloadMs = MillisecondsSince(unloadStart);
    return report;
}

// The sandbox (draw) or the room (room), drawn into an offscreen window.
std::optional<BenchReport> RunScene(const WorkloadSettings& settings, std::string& problem) {
    const bool room = settings.workload == "room";
    const auto session = OpenSession(settings, problem);
    if (!session) return std::nullopt;
    // Declared after the session and before the engine; locals are destroyed in reverse, so the
    // window outlives both the engine and the frame source that draws into it.
    const auto window = OpenWindow(problem);
    if (!window) return std::nullopt;
    const engine::TypeRegistry& registry = RegisteredTypes();
    engine::Engine engine(engine::BuildList::SceneBuilder(registry));
    const Clock::time_point loadStart = Clock::now();
    std::ostringstream errors;
    std::unique_ptr<engine::Scene> scene;
    if (room) {
        scene = std::make_unique<engine::Scene>("room", 1);
        BuildRoomLevel(*scene);
    } else {
        scene = engine::BuildSceneArgument((engine::ContentRoot() / kSandbox).string(), registry, errors);
    }
    // Only the sandbox branch can leave the scene null, and then the builder's messages become the
    // reason.
    if (!scene) {
        problem = errors.str();
        return std::nullopt;
    }
    engine.scenes().Activate(std::move(scene));
    BenchReport report;
    report.loadMs = MillisecondsSince(loadStart);
    ApplyRenderScale(settings);

    // The room's camera turns by itself and needs no input, while the sandbox's player is driven
    // by the scripted axes. Both sides are wrapped in Feed because the two arms of ?: need a
    // common type.
    const engine::HeadlessFrames::Feed feed =
        room ? engine::HeadlessFrames::Feed([](engine::Engine&, int) { engine::Input::BeginFrame(); })
             : engine::HeadlessFrames::Feed(ScriptedWalk);
    auto frames = std::make_unique<engine::DrawnFrames>(*window, kFrameTime, feed,
                                                        engine::DrawnFrames::Presenting::EachFrame);
    const FrameTimes times =
        RunTimed(engine, *frames, settings.frames.value_or(kDrawnFrames), settings.warmUp);
    report.figures = times.Figures();
    report.framesRun = times.recorded();
    report.detail = DrawnDetail(*frames);
    // The detail text above reads the presenter, so the frame source can go only now. It goes
    // before the unload clock starts, which keeps its teardown out of that figure.
    frames.reset();
    const Clock::time_point unloadStart = Clock::now();
    engine.scenes().UnloadCurrent();
    report.unloadMs = MillisecondsSince(unloadStart);
    return report;
}

// The manor with the monster loose: a saved game past the crawl scare and the gate crash, played in
// practice mode so that the monster hunts and chases the walking player all along without a catch
// ending the run. Headless (game) or drawn into an offscreen window (manor).
std::optional<BenchReport> RunManor(const WorkloadSettings& settings, std::string& problem) {
    const bool drawn = settings.workload == "manor";
    const auto session = OpenSession(settings, problem);
    if (!session) return std::nullopt;
    const auto window = drawn ? OpenWindow(problem) : nullptr;
    if (drawn && !window) return std::nullopt;
    // Both values are stored after the session opens and before the scene is built, so they are in
    // place by the time its objects come up.
    engine::Store::SetInt(game::SaveKeys::kGateCrash, 1);
    engine::Store::SetInt("Crawl Scare", 1);
    // The practice flag is static and outlives this run. From here on each way out has to put the
    // old value back, as the failed build and the normal end do; a new early return must do the
    // same.
    const bool wasPractice = game::MainMenu::practice;
    game::MainMenu::practice = true;

    const engine::TypeRegistry& registry = RegisteredTypes();
    engine::Engine engine(engine::BuildList::SceneBuilder(registry));
    const Clock::time_point loadStart = Clock::now();
    std::ostringstream errors;
    std::unique_ptr<engine::Scene> scene =
        engine::BuildSceneArgument(std::to_string(kManor), registry, errors);
    if (!scene) {
        game::MainMenu::practice = wasPractice;
        problem = errors.str();
        return std::nullopt;
    }
    engine::Scene& running = *scene;
    engine.scenes().Activate(std::move(scene));
    engine::NavMeshWorld& navigation = running.System<engine::NavMeshWorld>();
    navigation.navMesh();
    BenchReport report;
    report.loadMs = MillisecondsSince(loadStart);

    ManorWalk walk;
    // The feed holds a reference to `walk`, which is declared before `frames` and so outlives it.
    const engine::HeadlessFrames::Feed feed = [&walk](engine::Engine& e, int frame) { walk.Frame(e, frame); };
    std::unique_ptr<engine::FrameSource> frames;
    if (drawn) {
        ApplyRenderScale(settings);
        frames = std::make_unique<engine::DrawnFrames>(*window, kFrameTime, feed,
                                                       engine::DrawnFrames::Presenting::EachFrame);
    } else {
        frames = std::make_unique<engine::HeadlessFrames>(kFrameTime, feed);
    }
    const int frameCount = settings.frames.value_or(drawn ? kDrawnFrames : kHeadlessFrames);
    const FrameTimes times = RunTimed(engine, *frames, frameCount, settings.warmUp);
    report.figures = times.Figures();
    report.framesRun = times.recorded();
    report.detail =
        walk.Summary() + ", navmesh " + (navigation.loadedFromCache() ? "from the cache" : "built");
    // The cast holds only because `drawn` also chose DrawnFrames above; a headless source must not
    // reach it.
    if (drawn) report.detail += "; " + DrawnDetail(static_cast<const engine::DrawnFrames&>(*frames));
    frames.reset();
    engine.scenes().UnloadCurrent();
    game::MainMenu::practice = wasPractice;
    return report;
}

}  // namespace

// These names must match the branches in RunWorkload: a name missing here is reported as unknown
// though it would run, and one missing there ends in its error.
bool KnownWorkload(const std::string& name) {
    return name == "peer" || name == "scale" || name == "game" || name == "manor" || name == "draw" ||
           name == "room";
}

std::optional<BenchReport> RunWorkload(const WorkloadSettings& settings, std::string& problem) {
    std::optional<BenchReport> report;
    if (settings.workload == "peer" || settings.workload == "scale") {
        report = RunPeer(settings, problem);
    } else if (settings.workload == "game" || settings.workload == "manor") {
        report = RunManor(settings, problem);
    } else if (settings.workload == "draw" || settings.workload == "room") {
        report = RunScene(settings, problem);
    } else {
        problem = "no workload named " + settings.workload;
        return std::nullopt;
    }
    // A failed run skips this and returns empty, with `problem` already filled in by the runner.
    if (report) {
        report->workload = settings.workload;
        if (settings.workload == "scale") {
            // The label carries the settings, so that scale runs can be told apart: 500 props
            // limited to "static" gives "scale 500 static".
            report->workload.append(" ").append(std::to_string(settings.props));
            if (!settings.only.empty()) report->workload.append(" ").append(settings.only);
        }
        // Read after the runner has returned, so the peak covers loading, all the frames and the
        // unloading.
        report->peakRssMiB = PeakRssMiB();
    }
    return report;
}

}  // namespace nightwake::bench
