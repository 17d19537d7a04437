// Scene files and templates that once crashed, hung or exhausted the loader: each now ends in problems that
// name the file and what is wrong with it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/content/SceneLoader.h"
#include "engine/content/TemplateExpander.h"
#include "engine/registry/JsonFile.h"
#include "tests/engine/content/Probe.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;
using testing_support::TempFolder;
using testing_support::WriteBytes;

class UnreadableContentTest : public ::testing::Test {
protected:
    std::vector<std::string> ProblemsOf(const std::filesystem::path& file, const std::string& displayName) {
        std::vector<std::string> lines;
        for (const auto& problem : loader_.BuildFile(file, displayName, 1).problems)
            lines.push_back(problem.ToString());
        return lines;
    }
    std::vector<std::string> ProblemsOf(const std::string& sceneText) {
        WriteBytes(folder_ / "scene.json", sceneText);
        return ProblemsOf(folder_ / "scene.json", "scene.json");
    }
    // Makes a content folder of the test's own the one templates come from.
    void UseOwnContent() {
        std::filesystem::create_directories(folder_ / "templates");
        engine::SetContentRoot(folder_.path());
    }

    static std::string DeepChildren(int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({"name": "Level", "children": [)";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text;
    }

    TempFolder folder_;
    content_test::ContentEnvironment environment_;
    engine::SceneLoader loader_{environment_.registry};
};

TEST_F(UnreadableContentTest, SceneFilesThatCannotBeReadNameTheFileAndTheProblem) {
    const std::string overflow = "scenes/overflow.json";
    EXPECT_EQ(
        ProblemsOf(content_test::FixtureContent() / overflow, overflow),
        std::vector<std::string>{
            "scenes/overflow.json: not valid JSON: line 3, column 24: number overflow parsing '1e400'"});
    EXPECT_EQ(ProblemsOf(folder_.path(), "content/"),
              std::vector<std::string>{"content/: is a directory, not a scene file"});
    ASSERT_EQ(mkfifo((folder_ / "fifo.json").c_str(), 0600), 0);
    EXPECT_EQ(ProblemsOf(folder_ / "fifo.json", "fifo.json"),
              std::vector<std::string>{"fifo.json: is a FIFO, not a scene file"});

    const std::string deepValue = R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": )" +
                                  std::string(3000, '[') + std::string(3000, ']') + "}]}]}";
    // Five levels are open before the label: its 60th bracket, at 69 + 60, is the 65th.
    EXPECT_EQ(ProblemsOf(deepValue),
              std::vector<std::string>{
                  "scene.json: not valid JSON: line 1, column 129: nested deeper than 64 levels"});
}

TEST_F(UnreadableContentTest, TemplatesThatCannotBeReadAreNamedWithTheObjectThatUsesThem) {
    UseOwnContent();
    WriteBytes(folder_ / "templates/deep.json", DeepChildren(3000));
    WriteBytes(folder_ / "templates/huge.json", R"({"name": "Huge", "position": [1e400, 0, 0]})");
    std::filesystem::create_directory(folder_ / "templates/folder.json");
    ASSERT_EQ(mkfifo((folder_ / "templates/fifo.json").c_str(), 0600), 0);
    struct Case {
        std::string scene;
        std::string line;
    };
    // Each level of deep.json opens two (31 characters): the 33rd level's object, at 32 * 31 + 1, is the
    // 65th.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "template": "deep"}]})",
         "scene.json: A: template \"deep\": templates/deep.json: not valid JSON: line 1, column 993: nested "
         "deeper than 64 levels"},
        {R"({"objects": [{"name": "A", "template": "huge"}]})",
         "scene.json: A: template \"huge\": templates/huge.json: not valid JSON: line 1, column 35: number "
         "overflow parsing '1e400'"},
        {R"({"objects": [{"name": "A", "template": "folder"}]})",
         "scene.json: A: template \"folder\": templates/folder.json: is a directory, not a template"},
        {R"({"objects": [{"name": "A", "template": "fifo"}]})",
         "scene.json: A: template \"fifo\": templates/fifo.json: is a FIFO, not a template"},
        {R"({"objects": [{"name": "A", "template": "door\u0000"}]})",
         std::string("scene.json: A: template \"door\0\": path holds a NUL byte", 54)},
    };
    for (const Case& c : cases) EXPECT_EQ(ProblemsOf(c.scene), std::vector<std::string>{c.line}) << c.scene;
}

// Templates nesting templates are expanded to a depth and an object count, not until memory runs out.
TEST_F(UnreadableContentTest, TemplateExpansionStopsAtItsDepthAndItsObjectBudget) {
    UseOwnContent();
    // tens0 places ten tens1, each of which places ten tens2, ...: a million objects in six small files.
    for (int level = 0; level < 6; ++level) {
        Json children = Json::array();
        for (int i = 0; i < 10 && level < 5; ++i)
            children.push_back(
                {{"name", "Copy" + std::to_string(i)}, {"template", "tens" + std::to_string(level + 1)}});
        WriteBytes(folder_ / ("templates/tens" + std::to_string(level) + ".json"),
                   Json{{"name", "Tens"}, {"children", children}}.dump());
    }
    const std::vector<std::string> overBudget =
        ProblemsOf(R"({"objects": [{"name": "All", "template": "tens0"}]})");
    ASSERT_EQ(overBudget.size(), 1u);
    EXPECT_EQ(overBudget[0].substr(overBudget[0].find(": the scene")),
              ": the scene makes more than 100000 objects with its templates");
    EXPECT_EQ(overBudget[0].rfind("scene.json: All/Copy", 0), 0u) << overBudget[0];

    // chain0 holds chain1, which holds chain2, ...: deeper than templates may nest, without using itself.
    const int chain = static_cast<int>(engine::TemplateExpander::kMaxTemplateDepth) + 2;
    for (int level = 0; level < chain; ++level) {
        WriteBytes(folder_ / ("templates/chain" + std::to_string(level) + ".json"),
                   Json{{"name", "Link"},
                        {"children", {{{"name", "Next"}, {"template", "chain" + std::to_string(level + 1)}}}}}
                       .dump());
    }
    const std::vector<std::string> tooDeep =
        ProblemsOf(R"({"objects": [{"name": "Chain", "template": "chain0"}]})");
    ASSERT_EQ(tooDeep.size(), 1u);
    std::string innermost = "Chain";
    for (std::size_t i = 0; i < engine::TemplateExpander::kMaxTemplateDepth; ++i) innermost += "/Next";
    EXPECT_EQ(tooDeep[0],
              "scene.json: " + innermost + ": template \"chain16\": templates nest more than 16 deep");
}

// Every case of the public JSON test suite, read as a scene file, ends in the problems of that file.
TEST_F(UnreadableContentTest, EveryConformanceCaseEndsInProblemsOfItsFile) {
    const std::filesystem::path suite =
        std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/conformance/jsontestsuite/test_parsing";
    for (const auto& entry : std::filesystem::directory_iterator(suite)) {
        const std::string name = entry.path().filename().string();
        const engine::SceneLoader::Build build = loader_.BuildFile(entry.path(), name, 1);
        ASSERT_FALSE(build.problems.empty()) << name;  // none of them is a scene
        for (const engine::SceneProblem& problem : build.problems) EXPECT_EQ(problem.file, name);
        if (name[0] == 'n') {
            EXPECT_EQ(build.problems[0].problem.rfind("not valid JSON: line ", 0), 0u) << name;
        }
    }
}

}  // namespace
