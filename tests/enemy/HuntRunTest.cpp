// Headless runs of the hunt scene file (tests/fixtures/enemy/content): the monster sees the standing
// player, chases and catches it. With a new game the dumps show the black screen, then the caption of
// the days left with the player awake at the start; with "lives" stored as 1 the lose scene follows with
// the saved game empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/catalog/AllTypes.h"
#include "core/SaveKeys.h"
#include "engine/app/headless/HeadlessRun.h"
#include "engine/registry/ValueCodec.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;

constexpr int kDumpEvery = 25;
constexpr int kFrames = 800;  // 16 s at 0.02 s: a chase of about 5 s and a death sequence of about 9 s
constexpr const char* kBody = "Player Rig/Player";
constexpr const char* kBlackScreen = "Player Rig/Player UI/Black Screen";
constexpr const char* kCaption = "Player Rig/Player UI/Days Left";

struct HuntRun {
    int exitCode = -1;
    std::string errors;
    std::map<int, Json> dumps;  // by the frames run when each was written
};

// Runs the hunt scene with "lives" stored as `storedLives` (absent for nullopt) in a store file of its own.
HuntRun RunHunt(const testing_support::TempFolder& folder, std::optional<int> storedLives) {
    const std::filesystem::path store = folder / "save.db";
    if (storedLives) engine::SqliteStore(store).SetInt(game::SaveKeys::kLives, *storedLives);
    const std::filesystem::path content = std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/enemy/content";
    engine::HeadlessRunOptions options;
    options.scene = "1";
    options.frames = kFrames;
    options.dt = 0.02f;
    options.session.seed = 7;
    options.session.contentRoot = content;
    options.session.store = store.string();
    options.dumpPath = (folder / "dumps.jsonl").string();
    options.dumpEvery = kDumpEvery;
    HuntRun run;
    std::ostringstream errors;
    run.exitCode = engine::RunHeadless(options, nightwake::RegisteredTypes(), errors);
    run.errors = errors.str();
    std::ifstream lines(options.dumpPath);
    for (std::string line; std::getline(lines, line);) {
        Json dump = Json::parse(line);
        const int frames = dump["frames"].get<int>();
        run.dumps[frames] = std::move(dump);
    }
    return run;
}

const Json* Object(const Json& dump, const std::string& path) {
    for (const Json& object : dump["objects"]) {
        if (object["path"] == path) return &object;
    }
    return nullptr;
}

float Alpha(const Json& dump, const std::string& path, const std::string& type) {
    return (*Object(dump, path))["components"][type]["color"][3].get<float>();
}

TEST(HuntRunTest, CatchShowsTheBlackScreenThenTheCaptionWithThePlayerAwakeAtTheStart) {
    const testing_support::TempFolder folder;
    const HuntRun run = RunHunt(folder, std::nullopt);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), static_cast<std::size_t>(kFrames / kDumpEvery));

    const Json* black = nullptr;
    const Json* caption = nullptr;
    for (const auto& [frames, dump] : run.dumps) {
        if (!black && Alpha(dump, kBlackScreen, "Image") >= 1.0f) black = &dump;
        if (!caption && Alpha(dump, kCaption, "Text") >= 1.0f) caption = &dump;
    }
    ASSERT_NE(black, nullptr) << "the screen never went black";
    ASSERT_NE(caption, nullptr) << "no caption was shown";
    EXPECT_LT((*black)["frames"].get<int>(), (*caption)["frames"].get<int>());

    EXPECT_EQ((*Object(*caption, kCaption))["components"]["Text"]["text"], "13 Days Left");
    EXPECT_GE(Alpha(*caption, kBlackScreen, "Image"), 1.0f) << "the caption shows on the black screen";
    const Json& body = *Object(*caption, kBody);
    const Json start = (*Object(run.dumps.begin()->second, kBody))["components"]["PlayerInteraction"]["startPosition"];
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(body["position"][axis].get<float>(), start[axis].get<float>(), 0.05f) << "axis " << axis;
    EXPECT_EQ((*caption)["store"]["lives"]["value"], 13);

    // The picture is back and the monster let go before the run ends.
    const Json& last = run.dumps.rbegin()->second;
    EXPECT_EQ(last["scene"], 1);
    EXPECT_EQ(Alpha(last, kBlackScreen, "Image"), 0.0f);
    EXPECT_EQ((*Object(last, "Monster"))["components"]["Enemy"]["deathSequence"], false);
}

TEST(HuntRunTest, LastDayLoadsTheLoseSceneWithTheSavedGameEmpty) {
    const testing_support::TempFolder folder;
    const HuntRun run = RunHunt(folder, 1);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    bool wentBlack = false;
    for (const auto& [frames, dump] : run.dumps) {
        if (dump["scene"] != 1) continue;
        wentBlack = wentBlack || Alpha(dump, kBlackScreen, "Image") >= 1.0f;
        EXPECT_EQ(Alpha(dump, kCaption, "Text"), 0.0f) << "no caption on the last day";
    }
    EXPECT_TRUE(wentBlack);
    const Json& last = run.dumps.rbegin()->second;
    EXPECT_EQ(last["scene"], 2);
    EXPECT_TRUE(last["store"].empty()) << last["store"].dump();
}

}  // namespace
