// nightwake navmesh SCENE -o FILE [--content DIR]
// Builds the navmesh of a scene (a build index or a scene file) as loading it would, and writes it as a
// Wavefront OBJ file for designers to look at. Exit codes: 0 written, 1 the scene has no navmesh or the
// file cannot be written, 2 a malformed command line.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/catalog/AllTypes.h"
#include "app/commands/Commands.h"
#include "engine/app/Session.h"
#include "engine/content/SceneArgument.h"
#include "engine/navigation/NavMeshWorld.h"

namespace nightwake {
namespace {

struct NavmeshSettings {
    std::string scene;
    std::string output;
    std::string content;
};

int ExportNavmesh(const NavmeshSettings& settings) {
    engine::SessionSettings sessionSettings;
    sessionSettings.contentRoot = engine::ContentFolderFor(settings.scene, settings.content);
    const engine::Result<std::unique_ptr<engine::Session>> session = engine::Session::Open(sessionSettings);
    if (!session) {
        std::fprintf(stderr, "nightwake navmesh: %s\n", session.problem().c_str());
        return kExitFailure;
    }
    std::unique_ptr<engine::Scene> scene =
        engine::BuildSceneArgument(settings.scene, RegisteredTypes(), std::cerr);
    if (!scene) {
        std::fprintf(stderr, "nightwake navmesh: %s cannot be loaded\n", settings.scene.c_str());
        return kExitFailure;
    }
    const engine::TiledNavMesh* mesh = scene->System<engine::NavMeshWorld>().navMesh();
    if (!mesh) {
        std::fprintf(stderr, "nightwake navmesh: %s has nothing walkable\n", settings.scene.c_str());
        return kExitFailure;
    }
    if (!mesh->ExportObj(settings.output)) return kExitFailure;
    std::printf("%s: navmesh written to %s\n", settings.scene.c_str(), settings.output.c_str());
    return kExitOk;
}

CommandRunner AddNavmeshCommand(CLI::App& cli) {
    auto settings = std::make_shared<NavmeshSettings>();
    CLI::App* navmesh = cli.add_subcommand("navmesh", "write a scene's navmesh as an OBJ file");
    navmesh->add_option("scene", settings->scene, "scene file or build index")->required();
    navmesh->add_option("-o,--output", settings->output, "the OBJ file to write")->required();
    navmesh->add_option("--content", settings->content,
                        "content folder (default: $NIGHTWAKE_CONTENT, else the folder with build.json above "
                        "the scene file, else content/)");
    return [settings] { return ExportNavmesh(*settings); };
}

const bool registered = RegisterCommand("navmesh", AddNavmeshCommand);

}  // namespace
}  // namespace nightwake
