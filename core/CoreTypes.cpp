#include "core/CoreTypes.h"

#include "core/AssignIDs.h"
#include "core/GameTimer.h"
#include "core/MainMenu.h"
#include "engine/registry/TypeRegistry.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& registry) {
    registry.Add<GameTimer>("GameTimer")
        .ReadOnly("lastFocus", &GameTimer::lastFocus)
        .Static("playTime", &GameTimer::playTime);
    registry.Add<AssignIDs>("AssignIDs").ReadOnly("randomText", &AssignIDs::randomText);
    registry.Add<MainMenu>("MainMenu")
        .Static("sound", &MainMenu::sound)
        .Static("rightLeft", &MainMenu::rightLeft);
}

}  // namespace game
