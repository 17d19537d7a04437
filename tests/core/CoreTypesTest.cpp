// The saved-progress types as scene files and dumps reach them by name.

#include "core/CoreTypes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/AssignIDs.h"
#include "core/GameTimer.h"
#include "core/MainMenu.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/registry/ValueContext.h"
#include "engine/scene/Scene.h"

namespace {

// The result points into `type.statics`, so it is usable only while that type information lives;
// null means that no static has the name.
const engine::StaticInfo* FindStatic(const engine::TypeInfo& type, const std::string& name) {
    for (const auto& info : type.statics) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

TEST(CoreTypesTest, TypesAreCreatedByNameAndStaticsReportTheirCurrentValues) {
    engine::TypeRegistry registry;
    game::RegisterCoreTypes(registry);
    engine::Scene scene("types");
    engine::GameObject& object = scene.CreateObject("Holder");
    for (const char* name : {"GameTimer", "AssignIDs", "MainMenu"}) {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = registry.Find(name);
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->isBehaviour);
        // Looking up the component just added must lead back to the same TypeInfo, which ties the
        // name lookup to the lookup by instance.
        EXPECT_EQ(registry.Find(type->addTo(object)), type);
    }

    // The static is shared by the whole test process, so its value is kept here and put back at
    // the end.
    const float savedPlayTime = game::GameTimer::playTime;
    game::GameTimer::playTime = 12.5f;
    // Both values differ from the launch values of 0 and true, so a `write` that reported a
    // default or an earlier copy would fail. `sound` is left as it is and compared with the static
    // itself.
    game::MainMenu::rightLeft = false;
    engine::ValueContext context(registry, &scene);
    const auto* playTime = FindStatic(*registry.Find("GameTimer"), "GameTimer.playTime");
    const auto* sound = FindStatic(*registry.Find("MainMenu"), "MainMenu.sound");
    const auto* rightLeft = FindStatic(*registry.Find("MainMenu"), "MainMenu.rightLeft");
    ASSERT_TRUE(playTime && sound && rightLeft);
    // 12.5 is exact in both float and double, so plain equality holds.
    EXPECT_EQ(playTime->write(context), 12.5);
    EXPECT_EQ(sound->write(context), game::MainMenu::sound);
    EXPECT_EQ(rightLeft->write(context), false);
    game::GameTimer::playTime = savedPlayTime;
    game::MainMenu::rightLeft = true;
}

}  // namespace
