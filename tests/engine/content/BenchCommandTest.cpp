// `nightwake bench` as a user runs it: a separate process of the real executable, its JSON report and
// its refusals.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "tests/support/NightwakeProcess.h"

namespace {

using Result = testing_support::CommandResult;

Result Nightwake(const std::string& arguments) {
    return testing_support::RunNightwake(arguments);
}

nlohmann::json ReportOf(const Result& result) {
    // The report is the last thing printed; the log stays quiet.
    return nlohmann::json::parse(result.output.substr(result.output.find('{')));
}

TEST(BenchCommandTest, PeerReportsOrderedFiguresOfTheFramesPastTheWarmUp) {
    const Result result = Nightwake("bench peer --frames 301 --warm-up 250 --json");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json report = ReportOf(result);
    EXPECT_EQ(report["workload"], "peer");
    EXPECT_EQ(report["frames"], 301);
    EXPECT_EQ(report["counted_frames"], 51);
    const double median = report["median_ms"];
    const double mean = report["mean_ms"];
    EXPECT_GT(median, 0.0);
    EXPECT_LE(median, report["p95_ms"].get<double>());
    EXPECT_LE(report["p95_ms"].get<double>(), report["p99_ms"].get<double>());
    EXPECT_LE(report["p99_ms"].get<double>(), report["max_ms"].get<double>());
    EXPECT_LE(mean, report["max_ms"].get<double>());
    EXPECT_GT(report["load_ms"].get<double>(), 0.0);
    EXPECT_GT(report["unload_ms"].get<double>(), 0.0);
    EXPECT_GT(report["peak_rss_mib"].get<double>(), 1.0);
    // A path every 50 frames from frame 0: seven of them in 301 frames, each across the whole level.
    const std::string detail = report["detail"];
    EXPECT_NE(detail.find("paths found 7,"), std::string::npos) << detail;
    EXPECT_EQ(detail.find("ray hits 0,"), std::string::npos) << detail;
}

// The game workload plays the manor: the player walks its round of rooms while the loose monster hunts.
TEST(BenchCommandTest, GameWalksTheManorWithTheMonsterHunting) {
    const Result result = Nightwake("bench game --frames 400 --warm-up 100 --json --content " +
                                    std::string(NIGHTWAKE_SOURCE_DIR) + "/content");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json report = ReportOf(result);
    EXPECT_EQ(report["workload"], "game");
    EXPECT_EQ(report["counted_frames"], 300);
    const std::string detail = report["detail"];
    std::smatch found;
    ASSERT_TRUE(
        std::regex_search(detail, found, std::regex(R"(walk: (\d+) points reached; monster hunting (\d+))")))
        << detail;
    EXPECT_GE(std::stoi(found[1]), 2) << "the player walked out of the bedroom: " << detail;
    EXPECT_GE(std::stoi(found[2]), 300) << "the monster hunted from its first seconds on: " << detail;
}

TEST(BenchCommandTest, ManorDrawsTheSameWalkIntoAnOffscreenWindow) {
    // The Mesa driver leaves allocations behind once it is unloaded, where the leak checker cannot tell
    // them from ours; the in-process tests check our own code for leaks.
    const Result result = testing_support::RunNightwake(
        "bench manor --frames 60 --warm-up 10 --render-scale 0.5 --json --content " +
            std::string(NIGHTWAKE_SOURCE_DIR) + "/content",
        "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const nlohmann::json report = ReportOf(result);
    EXPECT_EQ(report["workload"], "manor");
    EXPECT_EQ(report["counted_frames"], 50);
    const std::string detail = report["detail"];
    std::smatch found;
    ASSERT_TRUE(std::regex_search(
        detail, found,
        std::regex(
            R"(monster hunting \d+.*; 1280x720 offscreen, .*, (\d+) triangles in view, render scale 0\.50)")))
        << detail;
    EXPECT_GT(std::stoi(found[1]), 0) << "the bedroom was drawn: " << detail;
}

TEST(BenchCommandTest, ScaleAddsItsPropsAndPrintsATable) {
    const Result result = Nightwake("bench scale 40 --frames 260");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("median_ms"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("scale 40"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("+40 static +40 dynamic"), std::string::npos) << result.output;
}

TEST(BenchCommandTest, RefusesUnknownWorkloadsAndAScaleWithoutProps) {
    const Result unknown = Nightwake("bench nothing");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.output.find("no workload named nothing"), std::string::npos) << unknown.output;
    const Result scale = Nightwake("bench scale");
    EXPECT_EQ(scale.exitCode, 2);
    EXPECT_NE(scale.output.find("scale needs the number of extra props"), std::string::npos) << scale.output;
}

}  // namespace
