// Where the store is opened, and what happens to a file that is not a store.

#include "engine/store/OpenStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/DebugLog.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Sets (or, with nullopt, unsets) an environment variable for one test and puts the old value back.
class ScopedEnvironment {
public:
    // The old value is copied into a string, because the pointer from getenv may stop being valid
    // once the variable is changed.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    // An old_ without a value means the variable was not set before, so it is unset again and not
    // left as an empty string.
    ~ScopedEnvironment() { Apply(old_); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A failed ASSERT leaves only this function, not the test or lambda that called it.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Recognises the files SQLite keeps beside a database by the ending it adds to the database's
// name.
bool IsJournal(const std::string& name) {
    for (std::string_view suffix : {"-wal", "-shm", "-journal"}) {
        if (name.ends_with(suffix)) return true;
    }
    return false;
}

// The moved-aside files in `folder`, sorted; their journal files too when `withJournals`.
std::vector<fs::path> AsideFiles(const fs::path& folder, bool withJournals = false) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos && (withJournals || !IsJournal(name))) {
            found.push_back(entry.path());
        }
    }
    // A database's name is a prefix of its journals' names, so it sorts ahead of them: database,
    // then -journal, then -wal.
    std::sort(found.begin(), found.end());
    return found;
}

class OpenStoreTest : public ::testing::Test {
protected:
    // The debug log and the save status are shared by the whole process, so each test clears them
    // first. Echo is off because many tests provoke log lines on purpose.
    OpenStoreTest() {
        engine::SetDebugLogEcho(false);
        engine::ClearDebugLogLines();
        engine::SaveStatus::Reset();
    }
    ~OpenStoreTest() override {
        engine::SetDebugLogEcho(true);
        engine::SaveStatus::Reset();
    }

    // The store of `file`, which the test expects to open.
    static std::unique_ptr<engine::KeyValueStore> OpenStore(const fs::path& file) {
        return Opened(engine::OpenStore(file.string()));
    }
    // The game's own store, in the test's data folder, which the test expects to open.
    static std::unique_ptr<engine::KeyValueStore> OpenOwnStore() {
        return Opened(engine::OpenStore(std::nullopt));
    }

    // Unwraps the result. ASSERT can't be used in a function that returns a value, so a failure is
    // recorded with ADD_FAILURE and the caller gets null.
    static std::unique_ptr<engine::KeyValueStore> Opened(
        engine::Result<std::unique_ptr<engine::KeyValueStore>> opened) {
        if (!opened) {
            ADD_FAILURE() << opened.problem();
            return nullptr;
        }
        return std::move(*opened);
    }

    TempFolder folder;
    // Where the game's own store lives in this test, its folder made so that files can be put there.
    const ScopedEnvironment noNamedStore_{"NIGHTWAKE_STORE", std::nullopt};
    // Worked out after NIGHTWAKE_STORE has been unset by the member above; otherwise a value from
    // the developer's shell would decide the path.
    const fs::path ownStore = [] {
        const fs::path file = *engine::StoreLocation(std::nullopt);
        fs::create_directories(file.parent_path());
        return file;
    }();
    const fs::path ownFolder = ownStore.parent_path();
};

// One combination of the command-line option and the environment, with the place it must lead to.
// HOME is set in every case.
struct LocationCase {
    const char* name;
    std::optional<std::string> option;
    std::optional<std::string> storeVariable;
    bool withXdg;
    std::string expected;  // relative to the test's folder, or ":memory:"
};

void PrintTo(const LocationCase& c, std::ostream* out) {
    *out << c.name;
}

// Most rows also set sources of lower priority, so a wrong order gives a different path and not
// the right one by luck.
const LocationCase kLocationCases[] = {
    {"OptionWinsOverEverything", "opt/save.db", "env/save.db", true, "opt/save.db"},
    {"VariableWinsOverDataFolder", std::nullopt, "env/save.db", true, "env/save.db"},
    {"EmptyVariableIsIgnored", std::nullopt, "", true, "xdg/nightwake/save.db"},
    {"XdgDataHome", std::nullopt, std::nullopt, true, "xdg/nightwake/save.db"},
    {"HomeWithoutXdg", std::nullopt, std::nullopt, false, "home/.local/share/nightwake/save.db"},
    {"MemoryByOption", ":memory:", "env/save.db", true, ":memory:"},
    {"MemoryByVariable", std::nullopt, ":memory:", true, ":memory:"},
};

class StoreLocationTest : public OpenStoreTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(StoreLocationTest, ResolvesInPriorityOrder) {
    const LocationCase& c = GetParam();
    auto inFolder = [&](const std::optional<std::string>& relative) -> std::optional<std::string> {
        // Absent, empty and ":memory:" have meanings of their own and pass through unchanged; only
        // real relative paths are put under the test's folder.
        if (!relative || relative->empty() || *relative == ":memory:") return relative;
        return (folder / *relative).string();
    };
    // These override the fixture's settings for the length of the test and are undone in reverse
    // order when it ends.
    ScopedEnvironment store("NIGHTWAKE_STORE", inFolder(c.storeVariable));
    ScopedEnvironment xdg("XDG_DATA_HOME", c.withXdg ? inFolder("xdg") : std::nullopt);
    ScopedEnvironment home("HOME", inFolder("home"));

    const std::string expected = *inFolder(c.expected);
    const auto location = engine::StoreLocation(inFolder(c.option));
    ASSERT_TRUE(location) << location.problem();
    EXPECT_EQ(*location, fs::path(expected));
    // The game's own folder is created when missing; a folder the user names must be there already.
    const bool named = c.option || (c.storeVariable && !c.storeVariable->empty());
    // Without this a named store would be refused, while the game's own folder is left missing on
    // purpose to see it created.
    if (named && c.expected != ":memory:") fs::create_directories(fs::path(expected).parent_path());

    auto opened = engine::OpenStore(inFolder(c.option));
    ASSERT_TRUE(opened) << opened.problem();
    if (c.expected == ":memory:") {
        // The type is checked because a file that happened to be called ":memory:" would otherwise
        // look like a working store too.
        EXPECT_NE(dynamic_cast<engine::MemoryStore*>(opened->get()), nullptr);
    } else {
        // The store is a real file there.
        (*opened)->SetInt("lives", 3);
        // Closes the store first, so that the value read next comes from the file through a
        // separate SqliteStore.
        opened->reset();
        EXPECT_EQ(engine::SqliteStore(expected).GetInt("lives", 666), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreLocationTest, ::testing::ValuesIn(kLocationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// `make` leaves a file at the given path that is not a usable store. One test body then runs for
// all of them.
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Fixed arithmetic instead of random bytes, so a failure can be repeated: the first bytes are 7,
// 138 and 18, which is not how an SQLite file begins.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

// Enough long keys to spread the file over several 4096-byte pages, which the cases that damage or
// cut it need. The store closes at the end of the function, before anyone reads the file.
void MakeStoreWithEntries(const fs::path& file) {
    engine::SqliteStore store(file);
    for (int i = 0; i < 400; ++i) store.SetInt("an entry with a long key " + std::to_string(i), i);
}

// A good store with the byte at `offset` of its file set to `value`.
void WithByte(const fs::path& file, std::size_t offset, unsigned char value) {
    // `offset` must lie inside the file made here; the indexing below does not check it.
    MakeStoreWithEntries(file);
    std::string bytes = ReadBytes(file);
    bytes[offset] = static_cast<char>(value);
    WriteBytes(file, bytes);
}

void PrintTo(const CorruptCase& c, std::ostream* out) {
    *out << c.name;
}

const CorruptCase kCorruptCases[] = {
    {"GarbageBytes", [](const fs::path& file) { WriteBytes(file, Garbage(10000)); }},
    {"TextFile", [](const fs::path& file) { WriteBytes(file, "lives=3\nplayTime=12.5\n"); }},
    {"TruncatedStore",
     [](const fs::path& file) {
         {
             // The inner block closes the store before its bytes are read, so the entries are in
             // the main file and not still in a WAL.
             engine::SqliteStore store(file);
             for (int i = 0; i < 400; ++i) store.SetInt("an entry with a long key " + std::to_string(i), i);
         }
         std::string bytes = ReadBytes(file);
         // Makes sure that half of the file still holds more than two pages. The header then
         // survives and only later pages are missing.
         ASSERT_GT(bytes.size(), 4 * 4096u);
         WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) {
         // A healthy SQLite file, but without the store's table. It has to be told apart by its
         // contents, not by its format.
         RunSql(file,
                "CREATE TABLE songs(title TEXT, seconds INTEGER); INSERT INTO songs VALUES('Night', 200);");
     }},
    {"TableKvWithOtherColumns",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT); "); }},
    {"HeaderWriteVersionDamaged",  // byte 18: SQLite takes the file as read-only
     [](const fs::path& file) { WithByte(file, 18, 0x07); }},
    {"HeaderSchemaFormatDamaged",  // byte 47: "unsupported file format"
     [](const fs::path& file) { WithByte(file, 47, 0xff); }},
    {"HeaderPageSizeDamaged", [](const fs::path& file) { WithByte(file, 16, 0x03); }},
    {"CutInsideTheHeader",
     [](const fs::path& file) {
         MakeStoreWithEntries(file);
         // The header of an SQLite file is 100 bytes long, so 40 bytes keep the opening signature
         // but not the fields after it.
         WriteBytes(file, ReadBytes(file).substr(0, 40));
     }},
    {"DamagedPageInTheMiddle",
     [](const fs::path& file) {
         MakeStoreWithEntries(file);
         std::string bytes = ReadBytes(file);
         // The damage goes into the third 4096-byte block, so that block must be complete.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Spoils the first 64 bytes of the block from 8192 on. The header stays good, so opening
         // the file is not enough to notice; its contents have to be checked.
         for (std::size_t i = 2 * 4096; i < 2 * 4096 + 64; ++i) bytes[i] = static_cast<char>(0xa5);
         WriteBytes(file, bytes);
     }},
    {"LeftoverWalBesideADamagedFile",
     [](const fs::path& file) {
         // A run killed with writes still in its WAL, and the main file damaged since.
         const std::string wal = file.string() + "-wal";
         MakeStoreWithEntries(file);
         {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             // Closing the last connection would normally fold the WAL into the database and
             // delete it. Turning that off leaves the new row in the WAL, as a killed process
             // would.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             ASSERT_EQ(
                 sqlite3_exec(db, "INSERT INTO kv VALUES('late', 1, 5, NULL)", nullptr, nullptr, nullptr),
                 SQLITE_OK);
             sqlite3_close(db);
         }
         // Without a WAL on disk this would be just another garbage file, and the case would prove
         // nothing.
         ASSERT_GT(fs::file_size(wal), 0u);
         // Replaces only the main file; the WAL beside it still belongs to the old contents.
         WriteBytes(file, Garbage(8192));
     }},
    {"StoreWithAnExtraTable",
     [](const fs::path& file) {
         { engine::SqliteStore(file).SetInt("lives", 3); }
         // The store's own table is still good here, but a table it does not know is enough to
         // have the file set aside.
         RunSql(file, "CREATE TABLE extra(x);");
     }},
};

class CorruptStoreTest : public OpenStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStoreTest, IsLoggedMovedAsideIntactAndReplacedByAFreshStore) {
    const fs::path file = ownStore;
    GetParam().make(file);
    // Read before the store is opened, to compare with the moved file byte for byte.
    const std::string original = ReadBytes(file);
    // Making the file opens stores as well; clearing here means the single line expected below can
    // only come from the opening under test.
    engine::ClearDebugLogLines();

    auto store = OpenOwnStore();

    // Journals are left out, so the case with a leftover WAL also counts as one file.
    const std::vector<fs::path> aside = AsideFiles(ownFolder);
    ASSERT_EQ(aside.size(), 1u);
    // The new name is the old one plus ".corrupt-" and a time stamp: eight digits, T, six digits
    // and Z.
    EXPECT_TRUE(
        std::regex_match(aside[0].filename().string(), std::regex(R"(save\.db\.corrupt-\d{8}T\d{6}Z)")))
        << aside[0];
    EXPECT_EQ(ReadBytes(aside[0]), original);

    // Exactly one line, naming both the bad file and where it went, so that a player can find the
    // old save.
    ASSERT_EQ(engine::DebugLogLines().size(), 1u);
    const std::string& line = engine::DebugLogLines()[0];
    EXPECT_THAT(line, HasSubstr(fs::absolute(file).string() + " is not a valid save store"));
    EXPECT_THAT(line, HasSubstr(aside[0].filename().string()));
    EXPECT_EQ(engine::SaveStatus::setAsideFile(), aside[0]);

    EXPECT_THAT(store->Entries(), ::testing::IsEmpty());
    store->SetInt("lives", 13);
    // Closed before the check below opens the same file again, which shows that the fresh store
    // really took over the old path.
    store.reset();
    EXPECT_EQ(engine::SqliteStore(file).GetInt("lives", 666), 13);
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptStoreTest, ::testing::ValuesIn(kCorruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenStoreTest, JournalFilesMoveAsideWithTheirDatabase) {
    const fs::path file = ownStore;
    WriteBytes(file, Garbage(5000));
    // A journal left behind under the old name would sit beside the fresh database and could be
    // taken for its own, so both must move.
    WriteBytes(file.string() + "-wal", "wal bytes");
    WriteBytes(file.string() + "-journal", "journal bytes");

    auto store = OpenOwnStore();
    store->SetInt("lives", 2);

    const std::vector<fs::path> aside = AsideFiles(ownFolder, true);
    ASSERT_EQ(aside.size(), 3u);  // the database, its -journal and its -wal
    // The sorted list puts the database at 0, its -journal at 1 and its -wal at 2.
    EXPECT_EQ(ReadBytes(aside[1].string()), "journal bytes");
    EXPECT_EQ(ReadBytes(aside[2].string()), "wal bytes");
    EXPECT_EQ(aside[1].string(), aside[0].string() + "-journal");
    // The -wal name is not checked in the same way, because the fresh store is open and may have a
    // WAL of its own there.
    EXPECT_FALSE(fs::exists(file.string() + "-journal"));
    EXPECT_EQ(store->GetInt("lives", 666), 2);
}

TEST_F(OpenStoreTest, SecondCorruptFileDoesNotOverwriteTheFirst) {
    const fs::path file = ownStore;
    WriteBytes(file, "first");
    // The returned store is dropped at once, which closes it before the file is overwritten with
    // the next bad contents.
    OpenOwnStore();
    WriteBytes(file, "second");
    // Both openings can fall within one second, and the stamp in the name is no finer than that,
    // so a name already taken must not be reused.
    OpenOwnStore();

    std::vector<std::string> contents;
    for (const fs::path& aside : AsideFiles(ownFolder)) contents.push_back(ReadBytes(aside));
    // Compared without order, since the names and not the contents decide how the files sort.
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first", "second"));
}

TEST_F(OpenStoreTest, EmptyFileBecomesAStoreWithNothingMovedAside) {
    const fs::path file = folder / "save.db";
    // SQLite takes a file of zero bytes as a new database, so there is nothing to save and nothing
    // to report.
    WriteBytes(file, "");
    auto store = OpenStore(file);
    store->SetInt("lives", 1);
    EXPECT_EQ(store->GetInt("lives", 666), 1);
    EXPECT_THAT(AsideFiles(folder.path()), ::testing::IsEmpty());
    EXPECT_THAT(engine::DebugLogLines(), ::testing::IsEmpty());
}

TEST_F(OpenStoreTest, AnEmptyOwnStoreIsAFreshStoreWithNoNotice) {
    WriteBytes(ownStore, "");
    auto store = OpenOwnStore();
    store->SetInt("lives", 1);
    EXPECT_EQ(store->GetInt("lives", 666), 1);
    EXPECT_THAT(AsideFiles(ownFolder), ::testing::IsEmpty());
    // The save status must stay empty too, or the game would have a set-aside file to tell of when
    // no save was lost.
    EXPECT_TRUE(engine::SaveStatus::setAsideFile().empty());
}

TEST_F(OpenStoreTest, UnopenableLocationFailsWithTheReasonAndMovesNothing) {
    const fs::path occupied = folder / "save.db";
    // A directory where the file should be. It must be reported and left there, not moved aside
    // like a damaged store.
    fs::create_directory(occupied);
    const auto inFolder = engine::OpenStore(occupied.string());
    ASSERT_FALSE(inFolder);
    EXPECT_EQ(inFolder.problem(), "cannot read save store " + occupied.string());
    EXPECT_TRUE(fs::is_directory(occupied));
    EXPECT_THAT(AsideFiles(folder.path()), ::testing::IsEmpty());

    // Here a plain file stands where the store's folder should be, so the failure comes one step
    // earlier and has another message.
    WriteBytes(folder / "file", "x");
    const fs::path underAFile = folder / "file" / "save.db";
    const auto inFile = engine::OpenStore(underAFile.string());
    ASSERT_FALSE(inFile);
    EXPECT_THAT(inFile.problem(), HasSubstr("cannot create the folder of save store " + underAFile.string()));
}

// A store the user names that is not a store (their notes, another program's database, a FIFO) is refused
// and left byte for byte as it was; a named store in a folder that does not exist makes no folders.
TEST_F(OpenStoreTest, ANamedFileThatIsNotAStoreIsRefusedAndLeftAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string problem;  // with FILE for the file's path
    };
    const Case cases[] = {
        {"notes.json", [](const fs::path& f) { WriteBytes(f, R"({"todo": "buy milk"})"); },
         "FILE is not a valid save store: it is not an SQLite database; it is left as it was"},
        {"songs.db",
         [](const fs::path& f) {
             RunSql(f, "CREATE TABLE songs(title TEXT); INSERT INTO songs VALUES('Night');");
         },
         "FILE is not a valid save store: it holds table \"songs\"; it is left as it was"},
        {"fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "cannot read save store FILE: it is not a regular file"},
    };
    for (const Case& c : cases) {
        const fs::path file = folder / c.name;
        c.make(file);
        // Reading a FIFO that nobody writes to would block the test, so contents are compared only
        // for regular files.
        const bool regular = fs::is_regular_file(file);
        const std::string before = regular ? ReadBytes(file) : "";
        const auto opened = engine::OpenStore(file.string());
        ASSERT_FALSE(opened) << c.name;
        std::string problem = c.problem;
        // Puts the real path in place of the FILE marker, which each expected text holds once.
        problem.replace(problem.find("FILE"), 4, file.string());
        EXPECT_EQ(opened.problem(), problem);
        EXPECT_EQ(regular ? ReadBytes(file) : "", before) << c.name;
    }
    EXPECT_THAT(AsideFiles(folder.path(), true), ::testing::IsEmpty());
    std::vector<std::string> left;
    // The whole folder is listed, so a -wal, -shm or other file dropped beside the refused ones
    // would fail the test too.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        left.push_back(entry.path().filename().string());
    EXPECT_THAT(left, ::testing::UnorderedElementsAre("notes.json", "songs.db", "fifo"));

    const fs::path nowhere = folder / "no" / "such" / "save.db";
    const auto unplaced = engine::OpenStore(nowhere.string());
    ASSERT_FALSE(unplaced);
    EXPECT_EQ(unplaced.problem(), "cannot create the folder of save store " + nowhere.string() + ": " +
                                      (folder / "no" / "such").string() +
                                      " does not exist (a store named by --store or NIGHTWAKE_STORE is only "
                                      "opened in a folder that exists)");
    // Checks the topmost missing folder, so that not even a part of the path may have been
    // created.
    EXPECT_FALSE(fs::exists(folder / "no"));
}

TEST_F(OpenStoreTest, DataFolderThatCannotBeMadeIsTheProblem) {
    // A plain file takes the place of the data folder, so "nightwake" can't be created below it.
    WriteBytes(folder / "xdg", "x");
    ScopedEnvironment store("NIGHTWAKE_STORE", std::nullopt);
    ScopedEnvironment xdg("XDG_DATA_HOME", (folder / "xdg").string());
    const auto opened = engine::OpenStore(std::nullopt);
    ASSERT_FALSE(opened);
    EXPECT_THAT(opened.problem(),
                HasSubstr("cannot create data folder " + (folder / "xdg" / "nightwake").string()));
}

}  // namespace

namespace {

// A store of the game's own with a few entries, closed (its WAL folded in), as the game leaves it.
void MakeGoodStore(const fs::path& file) {
    // The store closes when the function returns, so the bytes read by the caller already hold all
    // the entries.
    engine::SqliteStore store(file);
    for (int i = 0; i < 50; ++i) store.SetInt("key " + std::to_string(i), i);
}

}  // namespace

// Any single byte of the database header changed: the game's own store either still opens with every
// entry intact, or is moved aside and a fresh store takes its place. It is never left in the way, with
// the game refusing to start.
TEST_F(OpenStoreTest, EveryDamagedHeaderByteOpensIntactOrIsMovedAside) {
    MakeGoodStore(ownStore);
    const std::string original = ReadBytes(ownStore);
    // Starts after the 16-byte signature and ends with the 100-byte header, so each changed byte
    // belongs to a header field.
    for (std::size_t offset = 16; offset < 100; ++offset) {
        for (unsigned char value : {0x00, 0xff}) {
            // Writing the value that is already there damages nothing, so that pair is skipped.
            if (static_cast<unsigned char>(original[offset]) == value) continue;
            // Every round starts with an empty folder; a file set aside in an earlier round would
            // otherwise be counted for this one. The previous store has been closed by then, at
            // the end of its round.
            fs::remove_all(ownFolder);
            fs::create_directories(ownFolder);
            std::string damaged = original;
            damaged[offset] = static_cast<char>(value);
            WriteBytes(ownStore, damaged);
            engine::ClearDebugLogLines();

            auto opened = engine::OpenStore(std::nullopt);
            if (!opened) {
                // Records the failure and goes on, so that one run lists every offset that keeps
                // the game from starting.
                ADD_FAILURE() << "offset " << offset << " value " << int(value) << ": " << opened.problem();
                continue;
            }
            const std::vector<fs::path> aside = AsideFiles(ownFolder);
            if (aside.empty()) {
                // The last entry written stands for the rest: it must be readable if the file was
                // accepted as it is.
                EXPECT_EQ((*opened)->GetInt("key 49", 666), 49)
                    << "offset " << offset << " value " << int(value);
                (*opened)->SetInt("after", 1);
                // Some header bytes could leave a file that reads well but refuses writes. The
                // write before this line brings that out, and here it counts as a failure.
                EXPECT_FALSE((*opened)->hadWriteError()) << "offset " << offset << " value " << int(value);
            } else {
                // The moved file must hold the damaged bytes exactly, with no repair tried on it
                // first.
                EXPECT_EQ(ReadBytes(aside[0]), damaged) << "offset " << offset;
                EXPECT_THAT((*opened)->Entries(), ::testing::IsEmpty()) << "offset " << offset;
                (*opened)->SetInt("after", 1);
                // The replacement has to be empty and also take new entries.
                EXPECT_EQ((*opened)->GetInt("after", 666), 1) << "offset " << offset;
            }
        }
    }
}
