#include "core/MainMenu.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/store/Store.h"

namespace game {

void MainMenu::ClearData() {
    engine::Store::DeleteAll();
}

void RegisterMainMenu(engine::TypeRegistry& registry) {
    registry.Add<MainMenu>("MainMenu")
        .Static("sound", &MainMenu::sound)
        .Static("rightLeft", &MainMenu::rightLeft);
}

}  // namespace game
