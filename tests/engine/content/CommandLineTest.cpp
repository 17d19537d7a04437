// The `nightwake check` and `nightwake run` commands as a user runs them: separate processes, exit codes,
// output, and dumps that are the same byte for byte across processes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/NightwakeProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using Result = testing_support::CommandResult;

Result Nightwake(const std::string& arguments) {
    return testing_support::RunNightwake(arguments);
}

std::string Fixture(const std::string& relative) {
    return (fs::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/content" / relative).string();
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CommandLineTest, CheckExitsZeroWhenCleanAndOneWithALinePerProblem) {
    const Result clean = Nightwake("check " + Fixture("scenes/camera.json"));
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_EQ(clean.output, "ok: 1 scene, 3 objects, 1 component\n");

    const std::string file = Fixture("scenes/mistakes.json");
    const Result mistakes = Nightwake("check " + Fixture("scenes/camera.json") + " " + file);
    EXPECT_EQ(mistakes.exitCode, 1);
    EXPECT_EQ(mistakes.output, file + ": Lamp: NoSuchLamp: unknown component type\n" + file +
                                   ": Main Camera: Camera.zoom: unknown field\n" + file +
                                   ": Main Camera: Camera.fieldOfView: expected a number\n");
}

TEST(CommandLineTest, CheckOfBuildIndicesNamesTheBuildListWhenItLacksTheScene) {
    const fs::path content = fs::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/content";
    const Result listed = Nightwake("check 1 2 7 --content " + content.string());
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_EQ(listed.output, "scenes/missing.json: cannot open the scene file\n7: " +
                                 (content / "build.json").string() + ": no scene with build index 7\n");

    const testing_support::TempFolder empty;
    const Result unlisted = Nightwake("check 0 --content " + empty.path().string());
    EXPECT_EQ(unlisted.exitCode, 1);
    EXPECT_EQ(unlisted.output, "0: " + (empty / "build.json").string() +
                                   ": expected {\"scenes\": [\"scenes/menu.json\", ...]}\n");
}

// The player's ladder top is runtime state: check refuses the scene that sets it, with the player template
// from the shipped content folder.
TEST(CommandLineTest, CheckRefusesASceneThatSetsRuntimeState) {
    const fs::path fixtures = fs::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/player/state";
    const std::string refused = (fixtures / "preset_ladder_top.json").string();
    const Result result = Nightwake("check " + (fixtures / "standing.json").string() + " " + refused +
                                    " --content " + (fs::path(NIGHTWAKE_SOURCE_DIR) / "content").string());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output,
              refused + ": Player Rig/Player: FirstPersonController.colMax: field is runtime state\n");
}

TEST(CommandLineTest, RunDumpsTheSameBytesInEveryProcess) {
    const testing_support::TempFolder folder;
    const std::string run =
        "run " + Fixture("scenes/camera.json") +
        " --headless --frames 30 --dt 0.02 --seed 5 --screen 800x600 --store :memory: --dump ";
    ASSERT_EQ(Nightwake(run + (folder / "a.json").string()).exitCode, 0);
    ASSERT_EQ(Nightwake(run + (folder / "b.json").string()).exitCode, 0);
    const std::string dump = ReadFile((folder / "a.json"));
    EXPECT_NE(dump.find("\"frames\": 30"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"path\": \"Floor/Marker\""), std::string::npos) << dump;
    EXPECT_EQ(dump, ReadFile((folder / "b.json")));
}

// The shipped sandbox: the player walks and turns through physics while the scene runs its behaviours.
TEST(CommandLineTest, RunOfTheSandboxWithInputIsTheSameInEveryProcess) {
    const testing_support::TempFolder folder;
    const fs::path content = fs::path(NIGHTWAKE_SOURCE_DIR) / "content";
    const fs::path script = (folder / "walk.json");
    std::ofstream(script) << R"({"events": [{"frames": [0, 60], "axes": {"Vertical": 1, "Mouse_X": 0.5}},
        {"frames": [61, 90], "axes": {"Horizontal": -1}}, {"frame": 70, "pointerDown": [640, 360]}]})";
    const std::string run = "run " + (content / "scenes/sandbox.json").string() + " --content " +
                            content.string() + " --headless --frames 120 --seed 3 --store :memory: --input " +
                            script.string() + " --dump ";
    const Result first = Nightwake(run + (folder / "sandbox-a.json").string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(Nightwake(run + (folder / "sandbox-b.json").string()).exitCode, 0);
    const std::string dump = ReadFile((folder / "sandbox-a.json"));
    EXPECT_NE(dump.find("\"frames\": 120"), std::string::npos);
    EXPECT_EQ(dump, ReadFile((folder / "sandbox-b.json")));
}

TEST(CommandLineTest, RunRefusesWhatItCannotUse) {
    const testing_support::TempFolder folder;
    const fs::path script = (folder / "ghost.json");
    std::ofstream(script) << R"({"events": [{"frame": 3, "tap": "Ghost"}]})";
    const std::string scene = Fixture("scenes/camera.json");
    struct Case {
        std::string arguments;
        int exitCode;
        std::string output;
    };
    const Case cases[] = {
        {"run " + scene + " --headless --store :memory: --input " + script.string(), 1,
         script.string() + ": event 0: no object \"Ghost\"\n"},
        {"run " + scene + " --store :memory:", 2,
         "nightwake run: only --headless runs exist; `nightwake play` opens the window\n"},
        {"run " + scene + " --headless --screen wide --store :memory:", 2,
         "nightwake run: --screen expects WIDTHxHEIGHT, e.g. 1280x720\n"},
    };
    for (const Case& c : cases) {
        const Result result = Nightwake(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }
}

// A scene that leaves empty what a component dereferences, or lacks a component it finds for itself,
// would crash once it runs: check names each such field and run refuses the scene before it starts.
TEST(CommandLineTest, ASceneMissingWhatItsComponentsNeedIsRefusedByCheckAndRun) {
    const std::string file =
        (fs::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/player/required/unfinished.json").string();
    const std::string required = ": is required: the component cannot run without it\n";
    std::string expected = file + ": Body: FirstPersonController.headBobber" + required + file +
                           ": Body: FirstPersonController.headBobberToggle" + required + file +
                           ": Body: FirstPersonController: needs a CharacterController on the same object\n";
    for (const char* field : {"target", "rb", "player"})
        expected += file + ": Bottle: HeldItem." + field + required;
    for (const char* field : {"torch", "hidingPlaceUI", "DropItemUI", "throwItemUI", "hidingSound",
                              "pickingUpSound", "throwingSound", "letterUI"}) {
        expected += file + ": Hand: PlayerInteraction." + field + required;
    }
    // A letter needs its text and sound; a wardrobe that is no hiding place needs no camera.
    const std::string whileLetter =
        ": is required while isLetter is true: the component cannot run without it\n";
    for (const char* field : {"letterUI", "sound"})
        expected += file + ": Letter: Interactable." + field + whileLetter;
    const Result checked = Nightwake("check " + file);
    EXPECT_EQ(checked.exitCode, 1);
    EXPECT_EQ(checked.output, expected);
    const Result ran = Nightwake("run " + file + " --headless --frames 3 --store :memory:");
    EXPECT_EQ(ran.exitCode, 1);
    EXPECT_EQ(ran.output, expected);
}

// Every malformed command line exits with 2 and one line saying what is wrong, whichever part of the
// parse finds it; a number out of range names its range rather than the type's.
TEST(CommandLineTest, MalformedCommandLinesExitTwoWithTheRangeOfANumber) {
    const std::string scene = Fixture("scenes/camera.json");
    const std::string hint = "Run with --help for more information.\n";
    struct Case {
        std::string arguments;
        std::string output;
    };
    const Case cases[] = {
        {"run " + scene + " --headless --frames -5",
         "--frames must be a whole number from 1 to 100000000\n" + hint},
        {"run " + scene + " --headless --frames abc",
         "--frames must be a whole number from 1 to 100000000\n" + hint},
        {"run " + scene + " --headless --frames 100000001",
         "--frames must be a whole number from 1 to 100000000\n" + hint},
        {"run " + scene + " --headless --dump-every 0",
         "--dump-every must be a whole number from 1 to 100000000\n" + hint},
        {"run " + scene + " --headless --dt -0.5",
         "--dt must be a number of seconds above 0 and at most 1\n" + hint},
        {"run " + scene + " --headless --seed 1.5",
         "--seed must be a whole number from 0 to 18446744073709551615\n" + hint},
        {"screenshot " + scene + " --frames 1000001 -o x.png",
         "--frames must be a whole number from 1 to 1000000\n" + hint},
        {"run", "scene is required\n" + hint},
        {"check " + scene + " --colour", "The following argument was not expected: --colour\n" + hint},
        {"fly", "The following argument was not expected: fly\n" + hint},
        {"save list extra",
         "nightwake save: wrong number of arguments for list\n"
         "usage: nightwake save [--store PATH] list | get KEY | set KEY VALUE [--float] | clear\n"},
    };
    for (const Case& c : cases) {
        const Result result = Nightwake(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }
}

// A directory or a FIFO where a file is expected is refused at once, with its name, and never read.
TEST(CommandLineTest, ADirectoryOrAFifoGivenForAFileIsRefusedByName) {
    const testing_support::TempFolder folder;
    const fs::path fifo = folder / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string scene = Fixture("scenes/camera.json");
    struct Case {
        std::string arguments;
        std::string output;
    };
    const Case cases[] = {
        {"check " + folder.path().string(), folder.path().string() + ": is a directory, not a scene file\n"},
        {"check " + fifo.string(), fifo.string() + ": is a FIFO, not a scene file\n"},
        {"run " + fifo.string() + " --headless --store :memory:",
         fifo.string() + ": is a FIFO, not a scene file\n"},
        {"run " + scene + " --headless --store :memory: --input " + folder.path().string(),
         folder.path().string() + ": is a directory, not an input script\n"},
        {"run " + scene + " --headless --store :memory: --input " + fifo.string(),
         fifo.string() + ": is a FIFO, not an input script\n"},
    };
    for (const Case& c : cases) {
        // A read that blocked would be ended by the timeout, with its exit code 124.
        const Result result = testing_support::RunNightwake(c.arguments, "timeout 60");
        EXPECT_EQ(result.exitCode, 1) << c.arguments;
        EXPECT_EQ(result.output, c.output) << c.arguments;
    }
}

// A run writes no saved game unless --store names one: the sandbox player, which marks a game to
// continue as it starts, leaves the data folder's store unmade.
TEST(CommandLineTest, RunWithoutAStoreLeavesTheSavedGameAlone) {
    const testing_support::TempFolder data;
    const fs::path content = fs::path(NIGHTWAKE_SOURCE_DIR) / "content";
    const Result result =
        testing_support::RunNightwake("run " + (content / "scenes/sandbox.json").string() + " --content " +
                                          content.string() + " --headless --frames 5",
                                      "env -u NIGHTWAKE_STORE XDG_DATA_HOME=" + data.path().string());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_FALSE(fs::exists(data / "nightwake/save.db"));

    const fs::path store = data / "named.db";
    const Result named = Nightwake("run " + (content / "scenes/sandbox.json").string() + " --content " +
                                   content.string() + " --headless --frames 5 --store " + store.string());
    EXPECT_EQ(named.exitCode, 0) << named.output;
    EXPECT_EQ(Nightwake("save --store " + store.string() + " get continue").output, "1\n");
}

// Starts `nightwake` with `arguments` as a child process whose output is thrown away.
pid_t StartNightwake(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), NIGHTWAKE_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits up to `limit` for `pid` to end; its wait status, or -1 (and it is killed) if it is still running.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(20000);
    }
    return status;
}

// A stop signal ends a run the way closing the window ends the game: the behaviours lose focus and save
// what they carry (the sandbox's bottle records that it is not in hand), and the run exits cleanly.
TEST(CommandLineTest, AStopSignalEndsTheRunWithWhatTheGameSavesOnTheWayOut) {
    const testing_support::TempFolder folder;
    const fs::path store = folder / "save.db";
    const fs::path content = fs::path(NIGHTWAKE_SOURCE_DIR) / "content";
    const pid_t run =
        StartNightwake({"run", (content / "scenes/sandbox.json").string(), "--content", content.string(),
                        "--headless", "--frames", "100000000", "--store", store.string()});
    ASSERT_GT(run, 0);
    // The store file appears once the run's session is open, with its stop signals caught.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(store) && std::chrono::steady_clock::now() < deadline) usleep(20000);
    ASSERT_TRUE(fs::exists(store));
    kill(run, SIGTERM);
    const int status = WaitFor(run, std::chrono::seconds(60));
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const Result saved = Nightwake("save --store " + store.string() + " get sandbox-bottle-held");
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
    EXPECT_EQ(saved.output, "0\n");
}

}  // namespace
