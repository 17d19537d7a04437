// `nightwake save` end to end: every call is its own process on a real store file.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

// Runs the `nightwake` program as a child process and judges it by exit code, captured output and
// the store file, through which saved values pass from one call to the next. Save puts the command
// and the store path in front of the arguments, and Nightwake spawns the child, waits for it and
// reads its output back. The expected codes are 0 for success, 1 when the entry or the store
// cannot be used, and 2 for a malformed command line.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing_support::ReadBytes;
using testing_support::TempFolder;

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class SaveCommandTest : public ::testing::Test {
protected:
    // Runs `nightwake save --store <file> <arguments...>`.
    Outcome Save(std::vector<std::string> arguments) { return Nightwake(WithStore(std::move(arguments))); }

    std::vector<std::string> WithStore(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"save", "--store", file.string()});
        return arguments;
    }

    Outcome Nightwake(const std::vector<std::string>& arguments) {
        const fs::path out = folder / "stdout";
        const fs::path err = folder / "stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Both streams go to files, so a child with much output never blocks on a full pipe.
        // O_TRUNC drops the previous call's text, which would otherwise show behind a shorter
        // output.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

        std::vector<std::string> words{NIGHTWAKE_EXECUTABLE};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // The pointers lead into the strings of `words`, so that vector must stay unchanged until
        // the spawn. The array ends with a null pointer, as posix_spawn requires.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);

        pid_t child = 0;
        int spawned = posix_spawn(&child, NIGHTWAKE_EXECUTABLE, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        int status = 0;
        waitpid(child, &status, 0);
        // The exit status means something only after a normal exit, so a child ended by a signal
        // fails the test here. EXPECT is used because ASSERT cannot return from a function with a
        // result.
        EXPECT_TRUE(WIFEXITED(status));
        return {WEXITSTATUS(status), ReadBytes(out), ReadBytes(err)};
    }

    TempFolder folder;
    // Must stay below `folder`, since members are initialised in the order of declaration. This is
    // only a path; nothing is created here.
    fs::path file = folder / "save.db";
};

TEST_F(SaveCommandTest, SetInOneProcessGetInAnother) {
    ASSERT_EQ(Save({"set", "lives", "3"}).exitCode, 0);
    ASSERT_EQ(Save({"set", "playTime", "61.25", "--float"}).exitCode, 0);
    // The smallest 32-bit int. Its leading dash must not make the command take it for an option.
    ASSERT_EQ(Save({"set", "low", "-2147483648"}).exitCode, 0);

    Outcome lives = Save({"get", "lives"});
    EXPECT_EQ(lives.exitCode, 0);
    EXPECT_EQ(lives.out, "3\n");
    EXPECT_EQ(Save({"get", "playTime"}).out, "61.25\n");
    EXPECT_EQ(Save({"get", "low"}).out, "-2147483648\n");
}

// The order is by byte, so "Gate Crash" comes before "continue" ('G' is 71, 'c' is 99). The second
// write to "lives" replaces the first and leaves one row, and 0.1 must print in its short form
// although a float holds it inexactly.
TEST_F(SaveCommandTest, ListPrintsKeyKindValueSortedByKey) {
    Save({"set", "playTime", "0.1", "--float"});
    Save({"set", "lives", "12"});
    Save({"set", "Gate Crash", "1"});
    Save({"set", "continue", "1"});
    Save({"set", "lives", "11"});

    Outcome listed = Save({"list"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.out, "Gate Crash\tint\t1\ncontinue\tint\t1\nlives\tint\t11\nplayTime\tfloat\t0.1\n");
}

TEST_F(SaveCommandTest, OptionsMayFollowTheAction) {
    EXPECT_EQ(Nightwake({"save", "set", "k", "2.5", "--store=" + file.string(), "--float"}).exitCode, 0);
    EXPECT_EQ(Nightwake({"save", "get", "k", "--store", file.string()}).out, "2.5\n");
    // After `--` a leading dash no longer marks an option, so "-dash" is a key. The store option
    // still counts because Save places it before the `--`.
    EXPECT_EQ(Save({"set", "--", "-dash", "-4"}).exitCode, 0);
    EXPECT_EQ(Save({"get", "--", "-dash"}).out, "-4\n");
}

TEST_F(SaveCommandTest, ClearRemovesEverything) {
    Save({"set", "lives", "3"});
    Save({"set", "playTime", "2", "--float"});
    EXPECT_EQ(Save({"clear"}).exitCode, 0);
    EXPECT_EQ(Save({"list"}).out, "");
}

TEST_F(SaveCommandTest, GetOfAnAbsentKeyFailsWithAMessage) {
    Save({"set", "lives", "3"});
    // Differs from the stored key only in case, so this also shows that keys are case-sensitive.
    Outcome absent = Save({"get", "Lives"});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.out, "");
    EXPECT_THAT(absent.err, HasSubstr("no entry \"Lives\""));
}

TEST_F(SaveCommandTest, MalformedCommandLinesPrintUsageAndExit2) {
    // Save adds the command and a valid store to each row, so the empty row lacks just the action.
    // 2147483648 and -2147483649 lie one step outside the int range, and 1e40 is beyond the
    // largest float, about 3.4e38.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"bogus"},
        {"get"},
        {"get", "a", "b"},
        {"set", "k"},
        {"set", "k", "12abc"},
        {"set", "k", ""},
        {"set", "k", "2147483648"},
        {"set", "k", "-2147483649"},
        {"set", "k", "1.5"},
        {"set", "k", " 1"},
        {"set", "k", "abc", "--float"},
        {"set", "k", "1.5x", "--float"},
        {"set", "k", "nan", "--float"},
        {"set", "k", "inf", "--float"},
        {"set", "k", "1e40", "--float"},
        {"list", "extra"},
        {"get", "k", "--float"},
        {"--bogus", "list"},
        {"list", "--store"},
    };
    // Gives the refused `set k` rows a value they could damage: a write that slipped through would
    // change the 7 or the file's bytes.
    Save({"set", "k", "7"});
    const std::string before = ReadBytes(file);
    for (const auto& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        Outcome outcome = Save(arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_THAT(outcome.err, HasSubstr("usage: nightwake save"));
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(Save({"get", "k"}).out, "7\n");
    // Compared after the `get` above, so reading must leave the main file unchanged too.
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(SaveCommandTest, MalformedOptionsAreNamedAboveTheUsage) {
    // The whole error output is compared, so the reason must come first, on a line of its own. An
    // empty `--store=` counts as a missing path, just like a final `--store`.
    const std::string usage =
        "usage: nightwake save [--store PATH] list | get KEY | set KEY VALUE [--float] | clear\n";
    EXPECT_EQ(Nightwake({"save", "--bogus", "list"}).err, "nightwake save: unknown option --bogus\n" + usage);
    EXPECT_EQ(Nightwake({"save", "list", "--store"}).err, "nightwake save: --store needs a path\n" + usage);
    EXPECT_EQ(Nightwake({"save", "list", "--store="}).err, "nightwake save: --store needs a path\n" + usage);
}

TEST_F(SaveCommandTest, FailedWriteExits1) {
    Save({"set", "lives", "3"});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock at once, without writing anything. The child's `set`
    // then finds the store locked, and the later ROLLBACK frees it with the 3 still in place.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Outcome blocked = Save({"set", "lives", "2"});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_THAT(blocked.err, HasSubstr("cannot write \"lives\""));
    EXPECT_EQ(Save({"get", "lives"}).out, "3\n");
}

TEST_F(SaveCommandTest, UnopenableStoreExits1) {
    // A folder at the store's path cannot be opened as a database, whatever the user's permissions
    // are.
    fs::create_directory(file);
    Outcome outcome = Save({"list"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.err, HasSubstr(file.string()));
    EXPECT_EQ(outcome.err, "nightwake save: cannot read save store " + file.string() + "\n");
}

// The user's own file named as the store is refused and kept byte for byte under its name; a store in a
// folder that does not exist is refused without making it.
TEST_F(SaveCommandTest, ANamedFileThatIsNotAStoreIsRefusedAndKept) {
    const fs::path notes = folder / "notes.json";
    testing_support::WriteBytes(notes, R"({"todo": "buy milk"})");
    const Outcome listed = Nightwake({"save", "list", "--store", notes.string()});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_EQ(listed.err,
              "nightwake save: " + notes.string() +
                  " is not a valid save store: it is not an SQLite database; it is left as it was\n");
    EXPECT_EQ(ReadBytes(notes), R"({"todo": "buy milk"})");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // "stdout" and "stderr" come from Nightwake itself. Any other name would mean that the refusal
    // left a journal, a backup or a renamed copy behind.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("notes.json", "stdout", "stderr"));

    const fs::path nowhere = folder / "no" / "such" / "save.db";
    const Outcome unplaced = Nightwake({"save", "set", "lives", "3", "--store", nowhere.string()});
    EXPECT_EQ(unplaced.exitCode, 1);
    EXPECT_THAT(unplaced.err, HasSubstr((folder / "no" / "such").string() + " does not exist"));
    // Two levels are missing, and checking the upper one shows that neither was made.
    EXPECT_FALSE(fs::exists(folder / "no"));
}

}  // namespace
