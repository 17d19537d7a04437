// The navigation components as scene files see them: configured fields read and write back by name,
// and runtime state is dumped but never set from a file.

#include "engine/navigation/NavigationTypes.h"

#include <gtest/gtest.h>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/ValueContext.h"
#include "engine/scene/Scene.h"

namespace {

using Json = nlohmann::json;

// Checks how navigation components are reached by name through the type registry. A case looks up
// its type and field, adds the component to a scene object, passes a JSON value in through read
// and expects write to give the same value back. Runtime state has a field whose read is empty, so
// it can be dumped but not set.
struct FieldCase {
    const char* type;
    const char* field;
    Json value;
};

class NavigationTypesTest : public ::testing::TestWithParam<FieldCase> {
protected:
    // The registry member is already constructed when this body runs, and each test gets its own,
    // so no registrations carry over.
    NavigationTypesTest() { engine::RegisterNavigationTypes(registry); }
    engine::TypeRegistry registry;
    engine::Scene scene{"types"};
};

TEST_P(NavigationTypesTest, ConfiguredFieldReadsAndWritesBack) {
    const FieldCase& c = GetParam();
    const engine::TypeInfo* type = registry.Find(c.type);
    // An assert, not an expect, because the next line dereferences the pointer.
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* field = type->FindField(c.field);
    ASSERT_NE(field, nullptr);
    // Read is empty for fields that can't be set, and calling it then would throw.
    ASSERT_TRUE(field->read);
    engine::Component& component = type->addTo(scene.CreateObject("Object"));
    const engine::ValueContext context(registry, &scene);
    std::string problem;
    ASSERT_TRUE(field->read(component, c.value, context, problem)) << problem;
    EXPECT_EQ(field->write(component, context), c.value);
}

// The fractions are exact in binary, so they survive being held as float and compare equal
// afterwards; 0.1 would come back as about 0.100000001.
INSTANTIATE_TEST_SUITE_P(Cases, NavigationTypesTest,
                         ::testing::Values(FieldCase{"NavMeshAgent", "speed", 2.5},
                                           FieldCase{"NavMeshAgent", "stoppingDistance", 1.5},
                                           FieldCase{"NavMeshAgent", "isStopped", true},
                                           FieldCase{"NavMeshObstacle", "size", Json::array({1.0, 2.0, 0.5})},
                                           FieldCase{"NavMeshObstacle", "carving", false},
                                           FieldCase{"NavMeshSettings", "agentRadius", 0.75},
                                           FieldCase{"NavMeshSettings", "tileSize", 32}));

TEST(NavigationTypesStateTest, AgentStateIsDumpedButNotSettable) {
    engine::TypeRegistry registry;
    engine::RegisterNavigationTypes(registry);
    const engine::TypeInfo* agent = registry.Find("NavMeshAgent");
    ASSERT_NE(agent, nullptr);
    for (const char* name : {"destination", "velocity", "remainingDistance", "hasPath", "pathStatus"}) {
        const engine::FieldInfo* field = agent->FindField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_FALSE(field->read) << name;
    }
    engine::Scene scene("types");
    engine::Component& component = agent->addTo(scene.CreateObject("Agent"));
    const engine::ValueContext context(registry, &scene);
    // An agent that has never been given a destination has no valid path, and the status is
    // written as its name, not as a number.
    EXPECT_EQ(agent->FindField("pathStatus")->write(component, context), Json("PathInvalid"));
    EXPECT_NE(agent->FindOperation("ResetPath"), nullptr);
}

}  // namespace
