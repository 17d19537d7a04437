// Saving that fails (a full disk, a folder the game cannot write): the last good save stays, the player
// is told through SaveStatus, the log has one line, and the game goes on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/DebugLog.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/OpenStore.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::TempFolder;

// Files of this process may not grow past `bytes` while it lives, the way a full disk refuses them.
// SIGXFSZ is ignored meanwhile, so a write past the limit fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
    }
    sqlite3_close(db);
    return verdict;
}

class SaveFailureTest : public ::testing::Test {
protected:
    SaveFailureTest() {
        engine::SetDebugLogEcho(false);
        engine::ClearDebugLogLines();
        engine::SaveStatus::Reset();
    }
    ~SaveFailureTest() override {
        engine::SetDebugLogEcho(true);
        engine::SaveStatus::Reset();
    }

    TempFolder folder;
    const fs::path file = folder / "save.db";
};

TEST_F(SaveFailureTest, AFullDiskKeepsTheLastGoodSaveTellsThePlayerOnceAndRecovers) {
    engine::SqliteStore store(file);
    store.SetInt("lives", 9);
    store.SetFloat("playTime", 1.5f);
    store.Checkpoint();  // the WAL is empty again: each later commit grows it by a page
    {
        FileSizeLimit full(3 * 4096);
        for (int lives = 8; lives > 0; --lives) store.SetInt("lives", lives);
        store.BeginBatch();
        store.SetInt("lives", 1);
        store.SetFloat("playTime", 99.0f);
        store.CommitBatch();
        EXPECT_TRUE(engine::SaveStatus::savingFails());
        EXPECT_TRUE(store.hadWriteError());
        // The game goes on reading what was last saved whole.
        const int lives = store.GetInt("lives", 666);
        EXPECT_GE(lives, 1);
        EXPECT_LE(lives, 9);
        EXPECT_EQ(store.GetFloat("playTime", -1.0f), 1.5f);
    }
    ASSERT_EQ(engine::DebugLogLines().size(), 1u) << ::testing::PrintToString(engine::DebugLogLines());
    EXPECT_THAT(engine::DebugLogLines()[0], HasSubstr("store: cannot write \"lives\" to " + file.string()));
    EXPECT_THAT(engine::DebugLogLines()[0], HasSubstr("the last good save is kept"));
    EXPECT_EQ(IntegrityOf(file), "ok");

    store.SetInt("lives", 4);
    EXPECT_FALSE(engine::SaveStatus::savingFails());
    EXPECT_EQ(store.GetInt("lives", 666), 4);
    ASSERT_EQ(engine::DebugLogLines().size(), 2u);
    EXPECT_EQ(engine::DebugLogLines()[1], "store: saving to " + file.string() + " works again");
}

TEST_F(SaveFailureTest, ABatchLandsWholeOrNotAtAll) {
    engine::SqliteStore store(file);
    store.SetInt("counter", 1);
    store.SetInt("mirror", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.BeginBatch();
    store.SetInt("counter", 2);
    store.SetInt("mirror", 2);
    store.CommitBatch();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.GetInt("counter", 666), 1);
    EXPECT_EQ(store.GetInt("mirror", 666), 1);
    EXPECT_TRUE(engine::SaveStatus::savingFails());

    store.BeginBatch();
    store.BeginBatch();  // nested: only the outermost commits
    store.SetInt("counter", 3);
    store.CommitBatch();
    store.SetInt("mirror", 3);
    store.CommitBatch();
    EXPECT_FALSE(engine::SaveStatus::savingFails());
    engine::SqliteStore reader(file);
    EXPECT_EQ(reader.GetInt("counter", 666), 3);
    EXPECT_EQ(reader.GetInt("mirror", 666), 3);
}

// Root writes through any permission bits, so the folder the game cannot write is stood for by a save
// location that is a folder itself: the game's own store cannot be opened there at all.
TEST_F(SaveFailureTest, AnOwnStoreThatCannotBeOpenedIsPlayedWithoutSavingAndLeftAsItIs) {
    unsetenv("NIGHTWAKE_STORE");
    const fs::path own = *engine::StoreLocation(std::nullopt);
    fs::create_directories(own / "inside");

    // `nightwake save` is told why; the game plays on without saving.
    const auto refused = engine::OpenStore(std::nullopt);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.problem(), "cannot read save store " + own.string());
    EXPECT_FALSE(engine::SaveStatus::savingFails());

    auto opened = engine::OpenStore(std::nullopt, engine::UnopenableOwnStore::PlayWithoutSaving);
    ASSERT_TRUE(opened) << opened.problem();
    EXPECT_NE(dynamic_cast<engine::MemoryStore*>(opened->get()), nullptr);
    EXPECT_TRUE(engine::SaveStatus::savingFails());
    ASSERT_EQ(engine::DebugLogLines().size(), 1u);
    EXPECT_EQ(engine::DebugLogLines()[0],
              "cannot read save store " + own.string() + "; playing without saving");
    EXPECT_TRUE(fs::is_directory(own / "inside"));

    // A store the player names is never replaced that way: it stays refused.
    EXPECT_FALSE(engine::OpenStore(own.string(), engine::UnopenableOwnStore::PlayWithoutSaving));
}

}  // namespace
