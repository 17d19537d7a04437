// The three identifiers come from a settings file; a file that lacks one is a problem naming the entry.

#include "services/GameServicesIds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/TempFolder.h"

namespace {

using game::GameServicesIds;
using ::testing::HasSubstr;

// Writes settings text into a temporary folder, reads it with GameServicesIds::Read and checks
// either the three identifiers or the problem reported. The last test reads the file in the source
// tree instead and needs no fixture.
class GameServicesIdsTest : public ::testing::Test {
protected:
    // The stream is a temporary, closed at the end of its statement, so the text is on disk before
    // the path is returned. Each call overwrites the previous text.
    std::filesystem::path Write(const char* text) {
        const auto file = folder / GameServicesIds::kFileName;
        std::ofstream(file) << text;
        return file;
    }
    testing_support::TempFolder folder;
};

TEST_F(GameServicesIdsTest, ReadsTheThreeIdentifiers) {
    auto ids = GameServicesIds::Read(
        Write(R"({"winAchievement": "a-1", "lossAchievement": "a-2", "playTimeLeaderboard": "l-1"})"));
    ASSERT_TRUE(ids) << ids.problem();
    EXPECT_EQ(ids->winAchievement, "a-1");
    EXPECT_EQ(ids->lossAchievement, "a-2");
    EXPECT_EQ(ids->playTimeLeaderboard, "l-1");
}

TEST_F(GameServicesIdsTest, AMissingOrMalformedFileIsAProblem) {
    struct Case {
        const char* text;  // nullptr: no file
        const char* problem;
    };
    // An array is valid JSON but still refused. A missing entry, an empty string and a number all
    // give the same problem, which names the entry at fault.
    const Case cases[] = {
        {nullptr, "cannot be read"},
        {"{not json", "not a JSON object"},
        {R"(["a", "b", "c"])", "not a JSON object"},
        {R"({"winAchievement": "a", "lossAchievement": "b"})",
         "playTimeLeaderboard must be a non-empty string"},
        {R"({"winAchievement": "", "lossAchievement": "b", "playTimeLeaderboard": "c"})",
         "winAchievement must be a non-empty string"},
        {R"({"winAchievement": "a", "lossAchievement": 7, "playTimeLeaderboard": "c"})",
         "lossAchievement must be a non-empty string"},
    };
    for (const Case& c : cases) {
        // The case without text uses a name that Write never creates, so it stays absent wherever
        // it stands in the list.
        const auto file = c.text ? Write(c.text) : folder / "absent.json";
        auto ids = GameServicesIds::Read(file);
        ASSERT_FALSE(ids) << (c.text ? c.text : "no file");
        EXPECT_THAT(ids.problem(), HasSubstr(c.problem));
        // The problem must also name the file, so that a reader knows which one to correct.
        EXPECT_THAT(ids.problem(), HasSubstr(file.filename().string()));
    }
}

// Checks that the project's own settings can be read, without fixing the values of the
// identifiers.
TEST(GameServicesIdsShipped, TheContentFolderCarriesTheSettings) {
    auto ids = GameServicesIds::Read(std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "content" /
                                     GameServicesIds::kFileName);
    EXPECT_TRUE(ids) << ids.problem();
}

}  // namespace
