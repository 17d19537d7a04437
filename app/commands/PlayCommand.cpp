// nightwake [play] [--scene N|FILE] [--window WxH] [--fullscreen] [--store PATH] [--content DIR]
//     [--record session.json]
// Opens the game window on scene 0 (the menu) when the build list has one, else on the sandbox scene,
// or on the scene asked for. --record writes what the player did as an input script that
// `nightwake run SCENE --headless --input session.json` replays to the same end state. Sound plays when a
// device exists. Exit codes: 0 after the window closes or the game quits, 1 when there is no display, or the
// scene or the store cannot be used, 2 a malformed command line.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/catalog/AllTypes.h"
#include "app/commands/Commands.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/Session.h"
#include "engine/app/headless/InputRecorder.h"
#include "engine/app/window/Window.h"
#include "engine/app/window/WindowFrames.h"
#include "engine/audio/openal/AudioDevice.h"
#include "engine/content/BuildList.h"
#include "engine/content/SceneArgument.h"
#include "engine/registry/ContentPath.h"

namespace nightwake {
namespace {

// The scene played when the build list has no scene 0.
constexpr const char* kSandboxScene = "scenes/sandbox.json";

struct PlaySettings {
    std::string scene;  // empty: scene 0, else the sandbox
    std::string window = "1280x720";
    bool fullscreen = false;
    std::optional<std::string> store;
    std::string content;
    std::string record;  // empty: no recording
};

int Fail(const std::string& problem) {
    std::fprintf(stderr, "nightwake play: %s\n", problem.c_str());
    return kExitFailure;
}

bool ContentFileExists(const std::string& relative) {
    const std::optional<std::filesystem::path> file = engine::ContentPath(relative);
    return file && std::filesystem::is_regular_file(*file);
}

// What to play: the scene asked for, else scene 0 when its file is there, else the sandbox scene.
std::string SceneToPlay(const PlaySettings& settings) {
    if (!settings.scene.empty()) return settings.scene;
    const engine::Result<std::string> menu = engine::BuildList::SceneEntry(0);
    if (menu && ContentFileExists(*menu)) return "0";
    const std::optional<std::filesystem::path> sandbox = engine::ContentPath(kSandboxScene);
    return sandbox ? sandbox->string() : kSandboxScene;
}

int Run(const PlaySettings& settings) {
    engine::WindowSettings windowSettings;
    windowSettings.fullscreen = settings.fullscreen;
    if (!engine::ParseWindowSize(settings.window, windowSettings.width, windowSettings.height)) {
        std::fprintf(stderr, "nightwake play: --window expects WIDTHxHEIGHT, e.g. 1280x720\n");
        return kExitUsage;
    }

    // The window first: without a display nothing else is worth loading.
    const engine::Result<std::unique_ptr<engine::Window>> opened = engine::Window::Open(windowSettings);
    if (!opened) {
        return Fail(opened.problem() + "; to run without a window use `nightwake run SCENE --headless`");
    }
    engine::Window& window = **opened;
    engine::SessionSettings sessionSettings;
    sessionSettings.seed = static_cast<std::uint64_t>(std::random_device{}());
    sessionSettings.screenWidth = window.pixelWidth();
    sessionSettings.screenHeight = window.pixelHeight();
    sessionSettings.store = settings.store;
    sessionSettings.contentRoot = engine::ContentFolderFor(settings.scene, settings.content);
    sessionSettings.logFile = true;
    sessionSettings.stopOnSignals = true;
    const engine::Result<std::unique_ptr<engine::Session>> session = engine::Session::Open(sessionSettings);
    if (!session) return Fail(session.problem());

    const engine::TypeRegistry& registry = RegisteredTypes();
    std::unique_ptr<engine::AudioDevice> sound = engine::AudioDevice::OpenDefault();
    engine::Engine engine(nullptr);
    engine::WindowFrames frames(window, sound.get());
    engine.scenes().SetBuilder(frames.WithLoadingScreen(engine::BuildList::SceneBuilder(registry)));
    frames.ShowLoading(0.0f);
    std::unique_ptr<engine::Scene> scene = engine::BuildSceneArgument(SceneToPlay(settings), registry, std::cerr);
    if (!scene) return kExitFailure;
    frames.ShowLoading(0.5f);
    engine.scenes().Activate(std::move(scene));

    std::optional<engine::InputRecorder> recorder;
    if (!settings.record.empty()) frames.Record(&recorder.emplace(sessionSettings.seed));
    engine::FrameDriver driver(engine, frames);
    driver.Run(std::numeric_limits<int>::max());
    driver.EndGame();
    engine.scenes().UnloadCurrent();
    if (recorder) {
        if (const engine::Result<bool> written = recorder->Write(settings.record); !written) {
            return Fail(written.problem());
        }
    }
    return kExitOk;
}

CommandRunner AddPlayCommand(CLI::App& cli) {
    auto settings = std::make_shared<PlaySettings>();
    CLI::App* play = cli.add_subcommand("play", "open the game window");
    play->add_option("--scene", settings->scene,
                     "build index or scene file (default: scene 0, else the sandbox)");
    play->add_option("--window", settings->window, "window size WIDTHxHEIGHT");
    play->add_flag("--fullscreen", settings->fullscreen, "fill the screen");
    play->add_option("--store", settings->store, "save store file, or :memory:");
    play->add_option("--record", settings->record, "write what the player does as an input script here");
    play->add_option("--content", settings->content,
                     "content folder (default: $NIGHTWAKE_CONTENT, else the folder with build.json above the "
                     "scene file, else content/)");
    return [settings] { return Run(*settings); };
}

const bool registered = RegisterCommand("play", AddPlayCommand);

}  // namespace
}  // namespace nightwake
