// Which content folder a command uses when --content is not given: the nearest folder holding build.json
// above the scene file, else the one beside the executable, else ./content; --content and
// $NIGHTWAKE_CONTENT win over the search, and a content error names the folder that was used.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::RunNightwake;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// A scene made only of one object from the template "lamp": it checks clean only where the content
// folder holds templates/lamp.json.
constexpr const char* kSceneWithTemplate = R"({"objects": [{"name": "Lamp", "template": "lamp"}]})";
constexpr const char* kLampTemplate = R"({"name": "Lamp"})";

// A level folder: build.json, templates/lamp.json and the scene at `scene` (relative to it).
void MakeLevel(const fs::path& level, const std::string& scene) {
    fs::create_directories(level / "templates");
    fs::create_directories((level / scene).parent_path());
    WriteBytes(level / "build.json", R"({"scenes": [")" + scene + R"("]})");
    WriteBytes(level / "templates/lamp.json", kLampTemplate);
    WriteBytes(level / scene, kSceneWithTemplate);
}

std::string MissingTemplateLine(const fs::path& scene, const fs::path& folder) {
    return scene.string() + ": Lamp: template \"lamp\": no file templates/lamp.json in the content folder " +
           folder.string() + "\n";
}

class ContentDiscoveryTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Runs from a working directory of the test's own, with no $NIGHTWAKE_CONTENT unless given.
    testing_support::CommandResult Run(const std::string& arguments, const std::string& environment = "") {
        return RunNightwake(arguments,
                            "cd " + folder.path().string() + " && env -u NIGHTWAKE_CONTENT " + environment);
    }
};

TEST_F(ContentDiscoveryTest, TheNearestFolderWithABuildListAboveTheSceneIsUsed) {
    struct Case {
        const char* name;
        const char* scene;  // inside the level folder
    };
    const Case cases[] = {
        {"BesideTheScene", "level.json"},
        {"OneFolderUp", "scenes/level.json"},
        {"ThreeFoldersUp", "scenes/manor/floor/level.json"},
    };
    for (const Case& c : cases) {
        const fs::path level = folder / c.name;
        MakeLevel(level, c.scene);
        const auto checked = Run("check " + (level / c.scene).string());
        EXPECT_EQ(checked.exitCode, 0) << c.name << ": " << checked.output;
        EXPECT_EQ(checked.output, "ok: 1 scene, 1 object, 0 components\n") << c.name;
    }
}

TEST_F(ContentDiscoveryTest, AnInnerBuildListWinsOverAnOuterOne) {
    MakeLevel(folder / "outer", "scenes/a.json");
    // The inner level has a build list but no template: the search stops there, and the error says so.
    const fs::path inner = folder / "outer/scenes/inner";
    fs::create_directories(inner);
    WriteBytes(inner / "build.json", R"({"scenes": ["b.json"]})");
    WriteBytes(inner / "b.json", kSceneWithTemplate);

    const auto checked = Run("check " + (inner / "b.json").string());
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.output, MissingTemplateLine(inner / "b.json", inner));
}

TEST_F(ContentDiscoveryTest, ContentOptionAndVariableWinOverTheSearch) {
    MakeLevel(folder / "level", "scenes/a.json");
    const fs::path scene = folder / "level/scenes/a.json";
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);

    const auto byOption = Run("check " + scene.string() + " --content " + elsewhere.string());
    EXPECT_EQ(byOption.exitCode, 1);
    EXPECT_EQ(byOption.output, MissingTemplateLine(scene, elsewhere));

    const auto byVariable = Run("check " + scene.string(), "NIGHTWAKE_CONTENT=" + elsewhere.string());
    EXPECT_EQ(byVariable.exitCode, 1);
    EXPECT_EQ(byVariable.output, MissingTemplateLine(scene, elsewhere));
}

TEST_F(ContentDiscoveryTest, WithoutABuildListAboveTheWorkingDirectorysContentIsUsedAndNamed) {
    // A scene in a folder with no build list up to the root: the working directory's content/ serves.
    const fs::path loose = folder / "loose/a.json";
    fs::create_directories(loose.parent_path());
    WriteBytes(loose, kSceneWithTemplate);

    const auto missing = Run("check " + loose.string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.output, MissingTemplateLine(loose, folder / "content"));

    fs::create_directories(folder / "content/templates");
    WriteBytes(folder / "content/templates/lamp.json", kLampTemplate);
    const auto found = Run("check " + loose.string());
    EXPECT_EQ(found.exitCode, 0) << found.output;
}

TEST_F(ContentDiscoveryTest, ARunFindsItsLevelsBuildListForSceneLoads) {
    MakeLevel(folder / "level", "scenes/a.json");
    const auto ran = Run("run " + (folder / "level/scenes/a.json").string() + " --headless --frames 2");
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    const auto byIndex = Run("run 0 --headless --frames 2 --content " + (folder / "level").string());
    EXPECT_EQ(byIndex.exitCode, 0) << byIndex.output;
}

}  // namespace
