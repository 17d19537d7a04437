// `nightwake check` on the world's save keys: the save ids of doors and key-placement events and the
// object names that switches, ladder places, layout groups and scares store under, in a content folder
// whose build list ships the scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScene = R"({
  "objects": [
    {"name": "Tools", "components": [{"type": "AssignIDs"}]},
    {"name": "Lever", "components": [{"type": "ActivateDoor", "door": "Cell Door"}]},
    {"name": "Cell Door", "components": [{"type": "OpenDoor", "saveId": "Lever", "door": true}]},
    {"name": "Hall Gate", "components": [{"type": "OpenDoor", "saveId": "", "gate": true}]},
    {"name": "Ladder Place", "components": [{"type": "BuildLadder"}]},
    {"name": "Layouts", "components": [{"type": "LadderGroup"}]},
    {"name": "Lion", "components": [{"type": "Update_SE", "saveId": "Layouts", "type_": "Lion"}]},
    {"name": "Gargoyle", "components": [{"type": "Update_SE", "type_": "Gargoyle"}]},
    {"name": "Crawl", "children": [{"name": "Ladder Place", "components": [{"type": "ScriptedEvent"}]}]}
  ]
})";

const std::string kShippedOnly =
    "Tools: AssignIDs: must not be in a scene of build.json: run there it would replace every save id at "
    "each load and lose all progress";
const std::vector<std::string> kKeyProblems = {
    "Cell Door: OpenDoor.saveId: save key \"Lever\" is also used by Lever (ActivateDoor (object name))",
    "Hall Gate: OpenDoor.saveId: save id is empty: run nightwake assign-ids",
    "Lion: Update_SE.saveId: save key \"Layouts\" is also used by Layouts (LadderGroup (object name))",
    "Gargoyle: Update_SE.saveId: save id is empty: run nightwake assign-ids",
    "Crawl/Ladder Place: ScriptedEvent (object name): save key \"Ladder Place\" is also used by Ladder "
    "Place (BuildLadder (object name))",
};

// The checker's output: each line led by the file's name as given.
std::string Output(const std::string& file, std::vector<std::string> lines, bool shipped) {
    if (shipped) lines.insert(lines.begin(), kShippedOnly);
    std::string out;
    for (const std::string& line : lines) out += file + ": " + line + "\n";
    return out;
}

TEST(WorldSaveKeysCheckTest, CollisionsAndEmptyIdsEverywhereAndAssignIDsOnlyInShippedScenes) {
    const testing_support::TempFolder content;
    fs::create_directories(content / "scenes");
    testing_support::WriteBytes(content / "build.json",
                                R"({"scenes": ["scenes/menu.json", "scenes/game.json"]})");
    testing_support::WriteBytes(content / "scenes/game.json", kScene);
    testing_support::WriteBytes(content / "work.json", kScene);
    const std::string folder = " --content " + content.path().string();

    const auto byIndex = testing_support::RunNightwake("check 1" + folder);
    EXPECT_EQ(byIndex.exitCode, 1);
    EXPECT_EQ(byIndex.output, Output("scenes/game.json", kKeyProblems, true));

    // The same file named by a path that is written differently is still the shipped scene.
    const std::string shippedPath = (content / "scenes/../scenes/game.json").string();
    const auto byPath = testing_support::RunNightwake("check " + shippedPath + folder);
    EXPECT_EQ(byPath.output, Output(shippedPath, kKeyProblems, true));

    // A scene under work that the build list does not name may hold AssignIDs.
    const std::string workPath = (content / "work.json").string();
    const auto work = testing_support::RunNightwake("check " + workPath + folder);
    EXPECT_EQ(work.exitCode, 1);
    EXPECT_EQ(work.output, Output(workPath, kKeyProblems, false));
}

}  // namespace
