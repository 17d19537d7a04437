#include "core/MainMenu.h"

#include "engine/store/Store.h"

namespace game {

void MainMenu::ClearData() {
    engine::Store::DeleteAll();
}

}  // namespace game
