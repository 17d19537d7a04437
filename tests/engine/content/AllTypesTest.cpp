// Every type in the game's catalogue: registered once under a unique name, addable to an object, and
// every field reads back from a file exactly what a dump writes of it.

#include "app/catalog/AllTypes.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace {

TEST(AllTypesTest, EveryFieldReadsBackWhatItsDumpWrites) {
    engine::TypeRegistry registry;
    nightwake::RegisterAllTypes(registry);
    ASSERT_FALSE(registry.types().empty());

    std::set<std::string> names;
    engine::Scene scene("catalogue");
    const engine::ValueContext context(registry, &scene);
    for (const auto& type : registry.types()) {
        EXPECT_TRUE(names.insert(type->name).second) << type->name << " registered twice";
        engine::Component& component = type->addTo(scene.CreateObject(type->name));
        EXPECT_EQ(registry.Find(component), type.get()) << type->name;
        for (const engine::FieldInfo& field : type->fields) {
            if (!field.read || !field.write) continue;
            const engine::Json written = field.write(component, context);
            std::string problem;
            EXPECT_TRUE(field.read(component, written, context, problem))
                << type->name << "." << field.name << " " << written << ": " << problem;
            EXPECT_EQ(field.write(component, context), written) << type->name << "." << field.name;
        }
    }
}

}  // namespace
