// A game that saves every frame onto a disk that fills up goes on to its end, says so once, and leaves the
// last good save whole. The full disk is a file-size limit of the process (ulimit -f, with SIGXFSZ
// ignored so that a write past it fails instead of ending the process); a real small filesystem would
// need a mount, which the suite does not make.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

int IntOf(sqlite3* db, const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT ivalue FROM kv WHERE key = ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return value;
}

TEST(FullDiskRunTest, TheGameGoesOnAndTheLastGoodSaveStaysWhole) {
    const testing_support::TempFolder folder;
    const fs::path store = folder / "save.db";
    const std::string scene =
        std::string(NIGHTWAKE_SOURCE_DIR) + "/tests/fixtures/reliability/save_loop.json";
    const std::string run = "run " + scene + " --headless --store " + store.string() + " --frames ";
    const std::string environment = "XDG_DATA_HOME=" + folder.path().string();

    const auto before = testing_support::RunNightwake(run + "40", environment);
    ASSERT_EQ(before.exitCode, 0) << before.output;
    const std::uintmax_t size = fs::file_size(store);

    // Room for the store as it is and its shared-memory index (32 KiB): the WAL soon cannot grow.
    const std::string blocks = std::to_string(std::max<std::uintmax_t>(size + 16384, 65536) / 512);
    // The dump goes to the pipe, which no file-size limit holds.
    const auto full =
        testing_support::RunNightwake(run + "400 --dump /dev/stdout",
                                      "ulimit -f " + blocks + "; trap '' XFSZ; export " + environment + ";");
    EXPECT_EQ(full.exitCode, 0) << full.output;
    EXPECT_THAT(full.output, HasSubstr("\"count\": 440")) << "the game ran to its end";
    // Lines of standard error (the dump's copy of the log is quoted, inside its JSON).
    std::size_t failures = 0;
    for (std::size_t at = 0; (at = full.output.find("\nstore: cannot ", at)) != std::string::npos; ++at) {
        ++failures;
    }
    EXPECT_EQ(failures, 1u) << full.output;
    EXPECT_THAT(full.output, HasSubstr("the last good save is kept"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    std::string verdict;
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &verdict, nullptr);
    EXPECT_EQ(verdict, "ok");
    const int counter = IntOf(db, "saveCounter");
    EXPECT_EQ(counter, IntOf(db, "saveCounter.mirror"));
    EXPECT_GE(counter, 40);
    EXPECT_LT(counter, 440) << "the disk was full before the end";
    sqlite3_close(db);
}

}  // namespace
