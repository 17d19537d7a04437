// The debug log keeps its lines for dumps and appends them to the log file.

#include "engine/scene/DebugLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include "tests/support/TempFolder.h"

namespace {

TEST(DebugLogTest, LinesGoToTheListAndTheFile) {
    const testing_support::TempFolder folder;
    const std::filesystem::path file = folder / "debuglog-test.log";
    // Echo, lines and file are shared by the whole process: each test clears the lines it will
    // count and turns echo back on at the end.
    engine::SetDebugLogEcho(false);
    engine::ClearDebugLogLines();
    ASSERT_TRUE(engine::SetDebugLogFile(file.string()));
    engine::DebugLog("Sound: true");
    engine::DebugLog("Right / Left :false");
    EXPECT_THAT(engine::DebugLogLines(), ::testing::ElementsAre("Sound: true", "Right / Left :false"));
    // The file is read back without any call to flush or close the log, so each line must reach it
    // as it is logged.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Sound: true\nRight / Left :false\n");
    engine::SetDebugLogEcho(true);
}

TEST(DebugLogTest, AnUnwritableFileIsReportedNotFatal) {
    engine::ClearDebugLogLines();
    engine::SetDebugLogEcho(false);
    EXPECT_FALSE(engine::SetDebugLogFile("/nonexistent-folder/nightwake.log"));
    // The failed call itself logs one line naming the path; the line logged next makes two, which
    // shows that the list works without a file.
    ASSERT_EQ(engine::DebugLogLines().size(), 1u);
    EXPECT_THAT(engine::DebugLogLines()[0], ::testing::HasSubstr("/nonexistent-folder/nightwake.log"));
    engine::DebugLog("still logging");
    EXPECT_EQ(engine::DebugLogLines().size(), 2u);
    engine::SetDebugLogEcho(true);
}

}  // namespace
