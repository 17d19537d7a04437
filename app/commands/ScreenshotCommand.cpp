// nightwake screenshot SCENE [--frames N] [--dt S] [--seed S] [--input script.json] [--size WxH]
//     [--content DIR] [--debug] -o out.png
// Runs a scene (a build index or a scene file) for N frames with a fixed frame time, drawn headless on
// SDL's offscreen driver (unless SDL_VIDEODRIVER names another), and writes the last frame as a PNG;
// --debug draws the debug view over it, as F3 shows it in the game. The
// saved game is never touched: the run uses a throw-away store. Exit codes: 0 written, 1 the scene, the
// script, the window or the file failed, 2 a malformed command line.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/catalog/AllTypes.h"
#include "app/commands/Commands.h"
#include "engine/app/Engine.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/Session.h"
#include "engine/app/headless/InputScript.h"
#include "engine/app/window/DrawnFrames.h"
#include "engine/app/window/Window.h"
#include "engine/content/BuildList.h"
#include "engine/content/SceneArgument.h"
#include "engine/input/Input.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/gl/FrameCapture.h"

namespace nightwake {
namespace {

// Each frame is drawn: a picture after more than a million is no picture anyone waits for.
constexpr std::uint64_t kMaxFrames = 1'000'000;
constexpr float kMaxFrameTime = 1.0f;

struct ScreenshotSettings {
    std::string scene;
    int frames = 30;
    float dt = 0.02f;
    std::uint64_t seed = 0;
    std::string inputScript;
    std::string size = "1280x720";
    std::string content;
    std::string output;
    bool debug = false;
};

int Fail(const std::string& problem) {
    std::fprintf(stderr, "nightwake screenshot: %s\n", problem.c_str());
    return kExitFailure;
}

int Run(const ScreenshotSettings& settings) {
    engine::WindowSettings windowSettings;
    if (!engine::ParseWindowSize(settings.size, windowSettings.width, windowSettings.height)) {
        std::fprintf(stderr, "nightwake screenshot: --size expects WIDTHxHEIGHT, e.g. 1280x720\n");
        return kExitUsage;
    }
    engine::SessionSettings sessionSettings;
    sessionSettings.seed = settings.seed;
    sessionSettings.screenWidth = windowSettings.width;
    sessionSettings.screenHeight = windowSettings.height;
    sessionSettings.contentRoot = engine::ContentFolderFor(settings.scene, settings.content);
    const engine::Result<std::unique_ptr<engine::Session>> session = engine::Session::Open(sessionSettings);
    if (!session) return Fail(session.problem());

    std::optional<engine::InputScript> script;
    if (!settings.inputScript.empty()) {
        engine::Result<engine::InputScript> read = engine::InputScript::Read(settings.inputScript);
        if (!read) return Fail(read.problem());
        script = std::move(*read);
    }
    const engine::TypeRegistry& registry = RegisteredTypes();
    std::unique_ptr<engine::Scene> scene = engine::BuildSceneArgument(settings.scene, registry, std::cerr);
    if (!scene) return kExitFailure;
    if (script) {
        const std::vector<std::string> problems = script->Validate(*scene, registry);
        for (const std::string& line : problems) std::cerr << line << "\n";
        if (!problems.empty()) return kExitFailure;
    }

    const engine::Result<std::unique_ptr<engine::Window>> window =
        engine::Window::OpenOffscreen(windowSettings.width, windowSettings.height);
    if (!window) return Fail(window.problem());

    engine::DebugDraw::enabled = settings.debug;
    engine::Engine engine(engine::BuildList::SceneBuilder(registry));
    engine.scenes().Activate(std::move(scene));
    {
        engine::DrawnFrames frames(
            **window, settings.dt,
            [&](engine::Engine& running, int frame) {
                engine::Input::BeginFrame();
                if (script) script->BeforeFrame(frame, running, registry);
            },
            engine::DrawnFrames::Presenting::Never);
        engine::FrameDriver(engine, frames).Run(settings.frames);
    }
    // The last frame drawn is still in the back buffer: each was finished, none presented.
    const engine::gl::Image image = engine::gl::ReadFramebuffer(windowSettings.width, windowSettings.height);
    engine.scenes().UnloadCurrent();
    if (!engine::gl::WritePng(image, settings.output))
        return Fail(settings.output + ": cannot write the PNG");
    return kExitOk;
}

CommandRunner AddScreenshotCommand(CLI::App& cli) {
    auto settings = std::make_shared<ScreenshotSettings>();
    CLI::App* command =
        cli.add_subcommand("screenshot", "draw a scene headless and write the picture as a PNG");
    command->add_option("scene", settings->scene, "build index or scene file")->required();
    command->add_option("--frames", settings->frames, "frames to run before the picture")
        ->check(WholeNumber("--frames", 1, kMaxFrames));
    command->add_option("--dt", settings->dt, "frame time in seconds")->check(Seconds("--dt", kMaxFrameTime));
    command->add_option("--seed", settings->seed, "seed of the random source")
        ->check(WholeNumber("--seed", 0, UINT64_MAX));
    command->add_option("--input", settings->inputScript, "input script (JSON)");
    command->add_option("--size", settings->size, "picture size WIDTHxHEIGHT");
    command->add_option("--content", settings->content,
                        "content folder (default: $NIGHTWAKE_CONTENT, else the folder with build.json above "
                        "the scene file, else content/)");
    command->add_flag("--debug", settings->debug, "draw the debug view, as F3 does in the game");
    command->add_option("-o,--output", settings->output, "the PNG file to write")->required();
    return [settings] { return Run(*settings); };
}

const bool registered = RegisterCommand("screenshot", AddScreenshotCommand);

}  // namespace
}  // namespace nightwake
