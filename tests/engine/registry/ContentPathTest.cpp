/*
 * Checks how relative paths resolve against the content root, which ones are refused and with what
 * message, and where the root itself comes from. Each test builds a small folder tree with one
 * link that stays inside the root and one that leads out, then makes that tree the root. The root
 * is shared state of the engine, so it is set before each test and cleared after it.
 */
#include "engine/registry/ContentPath.h"

#include <gtest/gtest.h>

#include <fstream>
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class ContentPathTest : public ::testing::Test {
protected:
    ContentPathTest() {
        fs::create_directories(root_ / "sounds");
        fs::create_directories(base_ / "outside");
        std::ofstream(root_ / "sounds/step.wav") << "x";
        std::ofstream(base_ / "outside/secret.txt") << "x";
        fs::create_directory_symlink(base_ / "outside", root_ / "escape");
        fs::create_directory_symlink(root_ / "sounds", root_ / "alias");
        engine::SetContentRoot(root_);
    }
    ~ContentPathTest() override { engine::SetContentRoot({}); }

    // The order of these members matters: base_ is built from folder_ and root_ from base_.
    const testing_support::TempFolder folder_;
    const fs::path base_ = folder_.path();
    const fs::path root_ = base_ / "content";
};

TEST_F(ContentPathTest, ResolvesInsideTheFolderAndRefusesEveryWayOut) {
    struct Case {
        const char* relative;
        const char* problem;  // "" when it resolves
    };
    // A path that climbs with ".." is refused even where it would end inside, as
    // "sounds/../step.wav" does.
    const Case cases[] = {
        {"sounds/step.wav", ""},
        {"sounds/./step.wav", ""},
        {"alias/step.wav", ""},      // a link that stays inside
        {"sounds/missing.wav", ""},  // existence is the opener's business
        {"", "empty path"},
        {"../outside/secret.txt", "path \"../outside/secret.txt\" leaves the content folder"},
        {"sounds/../../outside/secret.txt",
         "path \"sounds/../../outside/secret.txt\" leaves the content folder"},
        {"sounds/../step.wav", "path \"sounds/../step.wav\" leaves the content folder"},
        {"/etc/passwd", "path \"/etc/passwd\" leaves the content folder"},
        {"escape/secret.txt", "path \"escape/secret.txt\" leaves the content folder"},  // a link out
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto path = engine::ContentPath(c.relative, &problem);
        // Every refusal names the folder it was looked up in.
        const std::string expected = std::string(c.problem).find("leaves") != std::string::npos
                                         ? std::string(c.problem) + " " + root_.string()
                                         : std::string(c.problem);
        EXPECT_EQ(problem, expected) << c.relative;
        EXPECT_EQ(path.has_value(), std::string(c.problem).empty()) << c.relative;
        if (path) {
            // The root is resolved through links, but "alias" keeps its name in the result, and
            // "sounds/./step.wav" loses only its dot.
            EXPECT_EQ(*path, fs::weakly_canonical(root_) / fs::path(c.relative).lexically_normal())
                << c.relative;
        }
    }
}

TEST_F(ContentPathTest, TheRootComesFromTheOptionThenTheEnvironment) {
    EXPECT_EQ(engine::ContentRoot(), root_);
    // The option wins while it is set, so it has to be cleared before the environment variable can
    // show.
    engine::SetContentRoot({});
    setenv("NIGHTWAKE_CONTENT", base_.c_str(), 1);
    EXPECT_EQ(engine::ContentRoot(), base_);
    unsetenv("NIGHTWAKE_CONTENT");
    EXPECT_NE(engine::ContentRoot(), base_);
}

}  // namespace
