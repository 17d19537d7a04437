#pragma once
// The engine fixture over a real SQLite store file in a temporary folder, with the game's statics back
// at their launch values.

#include <memory>

#include "core/GameTimer.h"
#include "core/MainMenu.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/Store.h"
#include "tests/support/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

class SavedGameFixture : public EngineFixture {
protected:
    SavedGameFixture() {
        game::GameTimer::playTime = 0.0f;
        game::MainMenu::sound = true;
        game::MainMenu::rightLeft = true;
        engine::Store::Use(std::make_unique<engine::SqliteStore>(file));
    }

    void TearDown() override {
        EngineFixture::TearDown();
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
    }

    // Closes the store file and opens it again: what is read afterwards was in the file.
    void ReopenStore() {
        engine::Store::Use(std::make_unique<engine::MemoryStore>());
        engine::Store::Use(std::make_unique<engine::SqliteStore>(file));
    }

    TempFolder folder;
    std::filesystem::path file = folder / "save.db";
};

}  // namespace testing_support
