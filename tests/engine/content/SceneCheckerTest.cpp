/*
 * Runs small inline scenes and fixture files through the scene checker and compares the problems
 * it returns. Inline text is parsed, handed to CheckJson and flattened to strings, while files go
 * to the checker by path. The cases cover component types and fields, object references, clashes
 * between save keys, and the bindings of a button to operations.
 */
#include "engine/content/SceneChecker.h"

#include <gtest/gtest.h>

#include "tests/engine/content/Probe.h"

namespace {

using engine::Json;

class SceneCheckerTest : public ::testing::Test {
protected:
    // Keeps the checker's order, so expected lists must follow it too. Text that is not valid JSON
    // makes parse throw, so a case has to be wrong in its content and not in its syntax.
    std::vector<std::string> Check(const char* scene) {
        std::vector<std::string> lines;
        for (const auto& problem : checker_.CheckJson(Json::parse(scene), "s.json"))
            lines.push_back(problem.ToString());
        return lines;
    }

    // Must stay above checker_: members are built in order of declaration, and checker_ takes this
    // registry in its initializer.
    content_test::ContentEnvironment environment_;
    // The first list holds the fixed keys of the store, the second those that an object's name may
    // equal. Gate Crash is in both: the first makes it a collision as a label, the second lets a
    // Marker object carry it.
    engine::SceneChecker checker_{environment_.registry, {"continue", "lives", "Gate Crash"}, {"Gate Crash"}};
};

TEST_F(SceneCheckerTest, EachKindOfProblemGivesItsLine) {
    struct Case {
        const char* scene;
        std::vector<std::string> lines;
    };
    // When two objects share a key, the line is given for the later one and names the earlier as
    // the other user, so B/C is reported against A. The [1] in the others case is a zero-based
    // place in the list.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]},
                         {"name": "B", "components": [{"type": "Marker"}]}]})",
         {}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Lantern"}]}]})",
         {"s.json: A: Lantern: unknown component type"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
         {"s.json: A: Probe.colour: unknown field"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": "fast"}]}]})",
         {"s.json: A: Probe.speed: expected a number"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "others": ["A", "B/C"]}]}]})",
         {"s.json: A: Probe.others: [1]: no object \"B/C\""}},
        // Two objects with the same key field value.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "door1"}]},
                         {"name": "B", "children": [{"name": "C", "components": [{"type": "Probe", "label": "door1"}]}]}]})",
         {"s.json: B/C: Probe.label: save key \"door1\" is also used by A (Probe.label)"}},
        // An object name that serves as a key against a key field.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "Switch"}]},
                         {"name": "Switch", "components": [{"type": "Marker"}]}]})",
         {"s.json: Switch: Marker (object name): save key \"Switch\" is also used by A (Probe.label)"}},
        // Fixed keys of the store.
        {R"({"objects": [{"name": "lives", "components": [{"type": "Marker"}]},
                         {"name": "A", "components": [{"type": "Probe", "label": "continue"}]}]})",
         {"s.json: lives: Marker (object name): save key \"lives\" is a fixed key of the save store",
          "s.json: A: Probe.label: save key \"continue\" is a fixed key of the save store"}},
        // A fixed key that an object's name may meet on purpose: as that name it is fine, once; as a key
        // field it is still a collision.
        {R"({"objects": [{"name": "Gate Crash", "components": [{"type": "Marker"}]}]})", {}},
        {R"({"objects": [{"name": "Gate Crash", "components": [{"type": "Marker"}]},
                         {"name": "A", "components": [{"type": "Probe", "label": "Gate Crash"}]}]})",
         {"s.json: A: Probe.label: save key \"Gate Crash\" is a fixed key of the save store"}},
        {R"({"objects": [{"name": "Gate Crash", "components": [{"type": "Marker"}]},
                         {"name": "B", "children": [{"name": "Gate Crash", "components": [{"type": "Marker"}]}]}]})",
         {"s.json: B/Gate Crash: Marker (object name): save key \"Gate Crash\" is also used by Gate Crash (Marker (object name))"}},
        // Keys left empty are filled in at run time and collide with nothing.
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]},
                         {"name": "B", "components": [{"type": "Probe", "label": ""}]}]})",
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.scene), c.lines) << c.scene;
}

TEST_F(SceneCheckerTest, BindingsToObjectAndComponentOperationsAreChecked) {
    struct Case {
        const char* binding;
        const char* line;  // "" when the binding is sound
    };
    // A wrong argument type is told apart from text that does not parse: SetActive(1) says a bool
    // is wanted, while SetActive(fals) gives the line about the expected form. The raw strings
    // need a delimiter because a binding can contain a bracket followed by a quote, which would
    // end a plain one.
    const Case cases[] = {
        {R"b("Lamp.SetActive(false)")b", ""},
        {R"b(["Lamp.SetActive(true)", "Shelf/Can (1).SetActive(false)", "A#Probe.Ping"])b", ""},
        {R"b("A#Slider.SetValue(0.5)")b", ""},
        {R"b("Ghost.SetActive(false)")b", "s.json: A: Button.onClick: no object \"Ghost\""},
        {R"b("Lamp.SetActive(1)")b", "s.json: A: Button.onClick: GameObject.SetActive takes a bool"},
        {R"b("Lamp.SetActive(\"no\")")b", "s.json: A: Button.onClick: GameObject.SetActive takes a bool"},
        {R"b("Lamp.Destroy()")b",
         "s.json: A: Button.onClick: expected \"Object/Path#Type.Operation\" or "
         "\"Object/Path.Operation\", found \"Lamp.Destroy()\""},
        {R"b("Lamp.Destroy")b", "s.json: A: Button.onClick: GameObject has no operation \"Destroy\""},
        {R"b("A#Probe.Ping(true)")b", "s.json: A: Button.onClick: Probe.Ping takes nothing"},
        {R"b("A#Slider.SetValue(true)")b", "s.json: A: Button.onClick: Slider.SetValue takes a float"},
        {R"b("Lamp.SetActive(fals)")b",
         "s.json: A: Button.onClick: expected \"Object/Path#Type.Operation\" or "
         "\"Object/Path.Operation\", found \"Lamp.SetActive(fals)\""},
    };
    for (const Case& c : cases) {
        // The binding is pasted in as JSON with its own quotes or square brackets, so a case can
        // give one string or a list. The object Can (1) shows that brackets in a name are not
        // taken for an argument.
        const std::string scene = std::string(R"s({"objects": [
            {"name": "Lamp"}, {"name": "Shelf", "children": [{"name": "Can (1)"}]},
            {"name": "A", "components": [{"type": "Probe"}, {"type": "Slider"}, {"type": "Button", "onClick": )s") +
                                  c.binding + "}]}]}";
        // Tests the first character: an empty line stands for no problems, not for one blank
        // problem.
        const std::vector<std::string> expected =
            *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{};
        EXPECT_EQ(Check(scene.c_str()), expected) << c.binding;
    }
}

TEST_F(SceneCheckerTest, ReportsEveryProblemOfAFileAndAMissingFile) {
    const auto problems =
        checker_.Check(content_test::FixtureContent() / "scenes/broken.json", "broken.json");
    // The count is enough here, as the loader's test of the same fixture spells out four lines.
    EXPECT_EQ(problems.size(), 4u);
    // A file that cannot be opened comes back as one problem under the display name, not as an
    // exception.
    const auto missing = checker_.Check(content_test::FixtureContent() / "scenes/none.json", "none.json");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].ToString(), "none.json: cannot open the scene file");
}

}  // namespace
