// The player controller's ladder top (FirstPersonController.colMax) is runtime state: a scene that sets it
// does not load, while an input script sets it in a running scene and the dump shows the value.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/catalog/AllTypes.h"
#include "engine/app/headless/HeadlessRun.h"
#include "engine/registry/ValueCodec.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

fs::path Fixture(const std::string& name) {
    return fs::path(NIGHTWAKE_SOURCE_DIR) / "tests/fixtures/player/state" / name;
}

class RuntimeStateTest : public ::testing::Test {
protected:
    // Runs `scene` headless for a few frames with the input script `events` ("" for none); the exit code.
    int Run(const std::string& scene, const std::string& events) {
        engine::HeadlessRunOptions options;
        options.scene = Fixture(scene).string();
        options.frames = 5;
        options.session.seed = 7;
        options.session.contentRoot = fs::path(NIGHTWAKE_SOURCE_DIR) / "content";
        options.session.quietLog = true;
        options.dumpPath = dumpPath_.string();
        if (!events.empty()) {
            options.inputScript = (folder_ / "script.json").string();
            testing_support::WriteBytes(options.inputScript, R"({"events": )" + events + "}");
        }
        return engine::RunHeadless(options, nightwake::RegisteredTypes(), errors_);
    }

    Json DumpedController() const {
        const Json dump = Json::parse(testing_support::ReadBytes(dumpPath_));
        for (const Json& object : dump["objects"]) {
            if (object["path"] == "Player Rig/Player") return object["components"]["FirstPersonController"];
        }
        ADD_FAILURE() << "no dumped body";
        return Json::object();
    }

    const testing_support::TempFolder folder_;
    const fs::path dumpPath_ = folder_ / "dump.json";
    std::ostringstream errors_;
};

TEST_F(RuntimeStateTest, ASceneThatSetsItIsRefusedWithItsLine) {
    EXPECT_EQ(Run("preset_ladder_top.json", ""), 1);
    EXPECT_EQ(errors_.str(),
              Fixture("preset_ladder_top.json").string() +
                  ": Player Rig/Player: FirstPersonController.colMax: field is runtime state\n");
}

TEST_F(RuntimeStateTest, AnInputScriptSetsItInARunningScene) {
    ASSERT_EQ(Run("standing.json", ""), 0) << errors_.str();
    EXPECT_EQ(DumpedController()["colMax"], -100.0) << "no ladder entered";

    ASSERT_EQ(Run("standing.json",
                  R"([{"frame": 2, "set": "Player Rig/Player#FirstPersonController.colMax", "value": 4.5}])"),
              0)
        << errors_.str();
    EXPECT_EQ(DumpedController()["colMax"], 4.5);
}

}  // namespace
