// The SQLite file store: durability across a killed process, checkpoints, failures it reports.

#include "engine/store/SqliteStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/scene/DebugLog.h"
#include "engine/store/StoreError.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::TempFolder;

// Checks SqliteStore on a real file, both by the values it returns and by the sizes of the main
// file and the write-ahead log beside it. Writes are expected to stay in the log until Checkpoint
// or the destructor moves them to the main file. SizeOf gives 0 for a file it cannot measure, so a
// removed log and an emptied one count alike. The fixture clears the debug log, which outlives a
// single test, so that its lines can be counted.
std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : size;
}

// SQLite appends the suffix to the full name: save.db has its log in save.db-wal.
fs::path Wal(const fs::path& file) {
    return file.string() + "-wal";
}

class SqliteStoreTest : public ::testing::Test {
protected:
    SqliteStoreTest() {
        engine::SetDebugLogEcho(false);
        engine::ClearDebugLogLines();
    }
    ~SqliteStoreTest() override { engine::SetDebugLogEcho(true); }

    TempFolder folder;
    fs::path file = folder / "save.db";
};

TEST_F(SqliteStoreTest, WriteSurvivesTheProcessBeingKilledRightAfterIt) {
    // The fork comes before any store is opened, because an SQLite connection must not be carried
    // across one.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No destructor, no close, no checkpoint: the kill comes the moment the writes return.
        engine::SqliteStore store(file);
        store.SetInt("lives", 9);
        store.SetFloat("playTime", 321.5f);
        store.SetInt("lives", 8);
        kill(getpid(), SIGKILL);
        // Reached only if the kill fails. It keeps the child from running on into the parent's
        // checks, and the parent then sees a normal exit and fails.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    // The writes are in the journal only: what follows reads them back through crash recovery.
    EXPECT_GT(SizeOf(Wal(file)), 0u);

    engine::SqliteStore reopened(file);
    // The later of the two writes must win. The fallback 666 was never stored, so a lost entry
    // cannot pass for a saved one.
    EXPECT_EQ(reopened.GetInt("lives", 666), 8);
    EXPECT_EQ(reopened.GetFloat("playTime", 0.0f), 321.5f);
}

TEST_F(SqliteStoreTest, CheckpointMovesEveryWriteIntoTheMainFile) {
    engine::SqliteStore store(file);
    store.SetInt("lives", 5);
    store.SetFloat("playTime", 7.5f);
    ASSERT_GT(SizeOf(Wal(file)), 0u);

    store.Checkpoint();
    EXPECT_EQ(SizeOf(Wal(file)), 0u);
    // The main file alone, copied without its journal, holds the entries.
    const fs::path copy = folder / "copy.db";
    fs::copy_file(file, copy);
    engine::SqliteStore fromCopy(copy);
    EXPECT_EQ(fromCopy.GetInt("lives", 666), 5);
    EXPECT_EQ(fromCopy.GetFloat("playTime", 0.0f), 7.5f);
}

TEST_F(SqliteStoreTest, WritesNeverCheckpointOnTheirOwn) {
    engine::SqliteStore store(file);
    store.SetInt("first", 1);
    // Measured after the first write, so the growth from creating the store is already included.
    const std::uintmax_t mainSize = SizeOf(file);
    // More commits than SQLite's automatic checkpoint threshold (1000 pages) would allow.
    for (int i = 0; i < 1200; ++i) store.SetInt("key" + std::to_string(i % 50), i);
    EXPECT_EQ(SizeOf(file), mainSize);
    EXPECT_GT(SizeOf(Wal(file)), 1000u * 4096u);
    // The last round has i = 1199, and 1199 % 50 = 49, so key49 holds 1199. The unchanged main
    // file means this value is read from the log.
    EXPECT_EQ(store.GetInt("key49", 0), 1199);
}

TEST_F(SqliteStoreTest, ClosingCheckpoints) {
    {
        // The inner scope ends the store's life before the log is measured.
        engine::SqliteStore store(file);
        store.SetInt("lives", 4);
    }
    EXPECT_EQ(SizeOf(Wal(file)), 0u);
    EXPECT_EQ(engine::SqliteStore(file).GetInt("lives", 666), 4);
}

TEST_F(SqliteStoreTest, WriteBlockedByAnotherWriterIsLoggedAndFlagged) {
    engine::SqliteStore store(file);
    store.SetInt("lives", 4);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other connection holds the write lock, so this write fails without throwing. The 4 read
    // back below shows that the refused 3 is not served from memory either.
    store.SetInt("lives", 3);
    EXPECT_TRUE(store.hadWriteError());
    ASSERT_EQ(engine::DebugLogLines().size(), 1u);
    EXPECT_THAT(engine::DebugLogLines()[0], HasSubstr("\"lives\""));
    EXPECT_THAT(engine::DebugLogLines()[0], HasSubstr(file.string()));
    EXPECT_EQ(store.GetInt("lives", 666), 4);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The same store object must work again once the lock is gone, without being reopened.
    store.SetInt("lives", 2);
    EXPECT_EQ(store.GetInt("lives", 666), 2);
}

TEST_F(SqliteStoreTest, UnopenablePathsAreUnavailableNotCorrupt) {
    // One path is a folder and the other lies in a folder that does not exist.
    const fs::path cases[] = {folder.path(), folder / "missing-folder" / "save.db"};
    for (const fs::path& path : cases) {
        SCOPED_TRACE(path);
        try {
            engine::SqliteStore store(path);
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << "opened";
        } catch (const engine::StoreError& error) {
            EXPECT_EQ(error.reason(), engine::StoreError::Reason::Unavailable);
            EXPECT_THAT(error.what(), HasSubstr(path.string()));
        }
    }
}

}  // namespace
