// nightwake check SCENE... [--content DIR]
// Checks scene files (paths, or build indices of content/build.json) without running them; the scenes the
// build list names are held to the shipped rules too (no AssignIDs). Prints one line per problem,
// "file: object/path: Type.field: problem", or when all are clean one line with what was checked,
// "ok: 2 scenes, 41 objects, 97 components". Exit codes: 0 clean, 1 problems found, 2 a
// malformed command line.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/catalog/AllTypes.h"
#include "app/commands/Commands.h"
#include "core/SaveKeys.h"
#include "engine/app/Session.h"
#include "engine/content/BuildList.h"
#include "engine/content/SceneArgument.h"
#include "engine/content/SceneChecker.h"
#include "engine/registry/ContentPath.h"
#include "engine/registry/TypeRegistry.h"

namespace nightwake {
namespace {

struct CheckSettings {
    std::vector<std::string> scenes;
    std::string content;
};

bool IsBuildIndex(const std::string& scene) {
    return !scene.empty() && scene.size() < 6 &&
           std::all_of(scene.begin(), scene.end(), [](unsigned char c) { return std::isdigit(c); });
}

int Check(const CheckSettings& settings) {
    engine::SessionSettings sessionSettings;
    // The folder of the first scene file: the scenes of one check are one level's.
    sessionSettings.contentRoot = engine::ContentFolderFor(settings.scenes.front(), settings.content);
    const engine::Result<std::unique_ptr<engine::Session>> session = engine::Session::Open(sessionSettings);
    if (!session) {
        std::fprintf(stderr, "nightwake check: %s\n", session.problem().c_str());
        return kExitFailure;
    }
    engine::SceneChecker checker(
        RegisteredTypes(),
        {std::string(game::SaveKeys::kContinue), std::string(game::SaveKeys::kLives),
         std::string(game::SaveKeys::kPlayTime), std::string(game::SaveKeys::kGateCrash)},
        {{"AssignIDs",
          "must not be in a scene of build.json: run there it would replace every save id at "
          "each load and lose all progress"}});
    // The gate-crash scare restores the release that the monster stores under its object's name.
    checker.ShareFixedKey(std::string(game::SaveKeys::kGateCrash), "ScriptedEvent");
    int problems = 0;
    engine::SceneChecker::Counts counts;
    for (const std::string& scene : settings.scenes) {
        std::string displayName = scene;
        std::filesystem::path file = scene;
        const bool byIndex = IsBuildIndex(scene);
        if (byIndex) {
            auto unlisted = [&](const std::string& problem) {
                std::printf("%s: %s\n", scene.c_str(), problem.c_str());
                ++problems;
            };
            const engine::Result<std::string> entry = engine::BuildList::SceneEntry(std::stoi(scene));
            if (!entry) {
                unlisted(entry.problem());
                continue;
            }
            std::string problem;
            const std::optional<std::filesystem::path> resolved = engine::ContentPath(*entry, &problem);
            if (!resolved) {
                unlisted(problem);
                continue;
            }
            displayName = *entry;
            file = *resolved;
        }
        for (const engine::SceneProblem& problem :
             checker.Check(file, displayName, &counts, byIndex || engine::BuildList::Lists(file))) {
            std::printf("%s\n", problem.ToString().c_str());
            ++problems;
        }
    }
    if (problems > 0) return kExitFailure;
    auto counted = [](std::size_t count, const char* what) {
        return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
    };
    std::printf("ok: %s, %s, %s\n", counted(settings.scenes.size(), "scene").c_str(),
                counted(counts.objects, "object").c_str(), counted(counts.components, "component").c_str());
    return kExitOk;
}

CommandRunner AddCheckCommand(CLI::App& cli) {
    auto settings = std::make_shared<CheckSettings>();
    CLI::App* check =
        cli.add_subcommand("check", "check scene files: types, fields, values, references, save keys");
    check->add_option("scenes", settings->scenes, "scene files or build indices")->required();
    check->add_option("--content", settings->content,
                      "content folder (default: $NIGHTWAKE_CONTENT, else the folder with build.json above "
                      "the scene file, else content/)");
    return [settings] { return Check(*settings); };
}

const bool registered = RegisterCommand("check", AddCheckCommand);

}  // namespace
}  // namespace nightwake
