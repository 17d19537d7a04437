// Fields and companion components a type declares required: the loader refuses a scene that leaves them
// empty, naming the object and the field, and says nothing more of a value it could not read.

#include <gtest/gtest.h>

#include "engine/content/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/content/Probe.h"

namespace {

using engine::Json;

// One type exercises both kinds of requirement: two unconditional fields and one that depends on a
// flag. The rules are set where the test registers it, not here, and default construction leaves
// the references null and the list empty.
class Needy : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> anchor;
    std::vector<engine::Ref<engine::GameObject>> parts;
    bool hinged = false;
    engine::Ref<engine::GameObject> hinge;  // used only while hinged
};

TEST(RequiredFieldsTest, EmptyRequiredReferencesAndMissingCompanionsAreRefusedByObjectAndField) {
    content_test::ContentEnvironment environment;
    environment.registry.Add<Needy>("Needy")
        .RequireComponent<engine::BoxCollider>()
        .Field("anchor", &Needy::anchor)
        .Required()
        .Field("parts", &Needy::parts)
        .Required()
        .Field("hinged", &Needy::hinged)
        .Field("hinge", &Needy::hinge)
        .RequiredWhen("hinged");
    // Shared tail of the unconditional refusals. The hinge line is worded differently, so its case
    // spells it out in full.
    const std::string required = ": is required: the component cannot run without it";
    struct Case {
        std::string needy;  // the Needy component's fields
        std::vector<std::string> lines;
    };
    // A list is refused when it has no elements and also when one element is null, as ["A", null]
    // shows. A name that matches nothing, like Ghost, gives the lookup line alone, without a
    // second line about being required.
    const Case cases[] = {
        {R"("anchor": "A", "parts": ["A"])", {}},
        {"", {"s.json: N: Needy.anchor" + required, "s.json: N: Needy.parts" + required}},
        {R"("anchor": null, "parts": [])",
         {"s.json: N: Needy.anchor" + required, "s.json: N: Needy.parts" + required}},
        {R"("anchor": "A", "parts": ["A", null])", {"s.json: N: Needy.parts" + required}},
        {R"("anchor": "Ghost", "parts": ["A"])", {"s.json: N: Needy.anchor: no object \"Ghost\""}},
        {R"("anchor": "A", "parts": ["A"], "hinged": true, "hinge": "A")", {}},
        {R"("anchor": "A", "parts": ["A"], "hinged": true)",
         {"s.json: N: Needy.hinge: is required while hinged is true: the component cannot run without it"}},
    };
    for (const Case& c : cases) {
        // The comma goes in only when fields follow. With none, a trailing comma would make the
        // JSON invalid and parse would throw.
        const std::string scene =
            R"({"objects": [{"name": "A"}, {"name": "N", "components": [{"type": "BoxCollider"},
            {"type": "Needy")" +
            (c.needy.empty() ? "" : ", " + c.needy) + "}]}]}";
        std::vector<std::string> lines;
        for (const auto& problem :
             engine::SceneLoader(environment.registry).BuildJson(Json::parse(scene), "s.json", 1).problems)
            lines.push_back(problem.ToString());
        EXPECT_EQ(lines, c.lines) << c.needy;
    }
    // Both references are filled, so the absent BoxCollider is the one thing left to refuse.
    const Json alone = Json::parse(R"({"objects": [{"name": "A"}, {"name": "N", "components": [
        {"type": "Needy", "anchor": "A", "parts": ["A"]}]}]})");
    const auto build = engine::SceneLoader(environment.registry).BuildJson(alone, "s.json", 1);
    // Stops the test before problems[0] is read from an empty list.
    ASSERT_EQ(build.problems.size(), 1u);
    EXPECT_EQ(build.problems[0].ToString(), "s.json: N: Needy: needs a BoxCollider on the same object");
}

}  // namespace
