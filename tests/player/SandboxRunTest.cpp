// A headless run of the shipped sandbox scene with a scripted walkthrough: take an item, drop it, take
// another and throw it, read the letter and close it with its button, turn until the crosshair marks the
// wardrobe, hide and leave through the leave button, take the torch, then walk to the ladder, climb onto
// the ledge and cross the "bs" volume. The run dumps the state every 10 frames; each step is checked on
// the dump that follows it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "app/catalog/AllTypes.h"
#include "engine/app/headless/HeadlessRun.h"
#include "engine/registry/ValueCodec.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Json;

constexpr int kDumpEvery = 10;
constexpr int kFrames = 480;

class SandboxRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_.emplace();
        const std::filesystem::path& folder = folder_->path();
        engine::HeadlessRunOptions options;
        options.scene =
            (std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "content/scenes/sandbox.json").string();
        options.frames = kFrames;
        options.dt = 0.02f;
        options.session.seed = 7;
        options.session.contentRoot = std::filesystem::path(NIGHTWAKE_SOURCE_DIR) / "content";
        options.session.store = (folder / "save.db").string();
        options.inputScript = (std::filesystem::path(NIGHTWAKE_SOURCE_DIR) /
                               "tests/fixtures/player/move/sandbox_walkthrough.json")
                                  .string();
        options.dumpPath = (folder / "dumps.jsonl").string();
        options.dumpEvery = kDumpEvery;
        std::ostringstream errors;
        exitCode_ = engine::RunHeadless(options, nightwake::RegisteredTypes(), errors);
        errors_ = errors.str();

        std::ifstream lines(options.dumpPath);
        for (std::string line; std::getline(lines, line);) {
            Json dump = Json::parse(line);
            const int frames = dump["frames"].get<int>();
            dumps_[frames] = std::move(dump);
        }
    }
    static void TearDownTestSuite() {
        dumps_.clear();
        folder_.reset();
    }

    void SetUp() override { ASSERT_EQ(exitCode_, 0) << errors_; }

    // The dump written after `frames` frames have run.
    static const Json& After(int frames) {
        static const Json none;
        auto found = dumps_.find(frames);
        return found == dumps_.end() ? none : found->second;
    }
    static const Json& Object(const Json& dump, const std::string& path) {
        static const Json none = Json::object();
        for (const Json& object : dump["objects"]) {
            if (object["path"] == path) return object;
        }
        ADD_FAILURE() << "no object " << path << " after frame " << dump.value("frames", -1);
        return none;
    }
    static Json Field(const Json& dump, const std::string& path, const std::string& type,
                      const std::string& field) {
        const Json& object = Object(dump, path);
        if (!object.contains("components") || !object["components"].contains(type)) return nullptr;
        return object["components"][type].value(field, Json());
    }
    static float Coordinate(const Json& dump, const std::string& path, int axis) {
        return Object(dump, path)["position"][axis].get<float>();
    }
    static std::string Held(const Json& dump) {
        return Field(dump, kBody, "PlayerInteraction", "HeldItemID").get<std::string>();
    }

    static constexpr const char* kBody = "Player Rig/Player";
    static inline std::optional<testing_support::TempFolder> folder_;
    static inline int exitCode_ = -1;
    static inline std::string errors_;
    static inline std::map<int, Json> dumps_;
};

TEST_F(SandboxRunTest, RunsEveryFrameAndDumpsAtTheEnd) {
    EXPECT_EQ(dumps_.size(), static_cast<std::size_t>(kFrames / kDumpEvery));
    EXPECT_FALSE(After(kFrames).is_null());
}

TEST_F(SandboxRunTest, TakenItemIsDroppedThenAnotherIsTakenAndThrown) {
    EXPECT_EQ(Held(After(20)), "Bottle");
    EXPECT_TRUE(Object(After(20), "Player Rig/Player UI/Drop Button")["activeSelf"].get<bool>());
    EXPECT_EQ(Held(After(30)), "");
    EXPECT_FALSE(Field(After(30), "Bottle", "HeldItem", "enabled").get<bool>());
    EXPECT_FALSE(Object(After(30), "Player Rig/Player UI/Drop Button")["activeSelf"].get<bool>());
    EXPECT_LT(Coordinate(After(kFrames), "Bottle", 1), 0.5f) << "the dropped bottle lies on the floor";

    EXPECT_EQ(Held(After(50)), "Can");
    EXPECT_EQ(Held(After(60)), "");
    EXPECT_FALSE(Object(After(60), "Player Rig/Player UI/Throw Button")["activeSelf"].get<bool>());
    EXPECT_GT(Coordinate(After(kFrames), "Can", 2), 4.0f) << "the thrown can flew past the table";
}

TEST_F(SandboxRunTest, LetterOpensWithItsMessageFullyShown) {
    const Json& reading = After(130);
    EXPECT_TRUE(Object(reading, "Letter View")["activeSelf"].get<bool>());
    EXPECT_EQ(Field(reading, "Letter View/Paper/Letter Text", "Text", "text"),
              Field(reading, "Letter", "Interactable", "message"));
    EXPECT_EQ(Field(reading, "Letter View", "CanvasGroup", "alpha").get<float>(), 1.0f);

    // Closed by its close button, faded out so that the next letter shows only once laid out.
    const Json& closed = After(150);
    EXPECT_FALSE(Object(closed, "Letter View")["activeSelf"].get<bool>());
    EXPECT_EQ(Field(closed, "Letter View", "CanvasGroup", "alpha").get<float>(), 0.0f);
}

TEST_F(SandboxRunTest, HidingInTheWardrobeAndLeavingAtItsSpawnPoint) {
    const Json& hidden = After(250);
    EXPECT_FALSE(Object(hidden, kBody)["activeSelf"].get<bool>());
    EXPECT_TRUE(Object(hidden, "Wardrobe/Hiding Camera")["activeSelf"].get<bool>());
    EXPECT_TRUE(Object(hidden, "Player Rig/Player UI/Hiding Controls")["activeSelf"].get<bool>());
    // The hiding sound sits outside the body that hiding deactivates, so it plays on while hidden.
    EXPECT_TRUE(Field(hidden, "Player Rig/Hiding Sound", "AudioSource", "isPlaying").get<bool>());

    // Left through the leave button, which also puts the hiding controls away.
    const Json& out = After(270);
    EXPECT_TRUE(Object(out, kBody)["activeSelf"].get<bool>());
    EXPECT_FALSE(Object(out, "Player Rig/Player UI/Hiding Controls")["activeSelf"].get<bool>());
    EXPECT_FALSE(Object(out, "Wardrobe/Hiding Camera")["activeSelf"].get<bool>());
    EXPECT_NEAR(Coordinate(out, kBody, 0), Coordinate(out, "Wardrobe/Spawn", 0), 0.05f);
    EXPECT_NEAR(Coordinate(out, kBody, 2), Coordinate(out, "Wardrobe/Spawn", 2), 0.05f);
}

// The view turns until the wardrobe, within reach, is under the crosshair: the mark shows it can be used.
TEST_F(SandboxRunTest, CrosshairMarksTheWardrobeOnceTheViewFacesIt) {
    constexpr const char* kCrosshair = "Player Rig/Player UI/Crosshair";
    const Json usable = Field(After(240), kCrosshair, "Crosshair", "usableColor");
    const Json idle = Field(After(240), kCrosshair, "Crosshair", "idleColor");
    ASSERT_NE(usable, idle);
    EXPECT_EQ(Field(After(200), kCrosshair, "Image", "color"), idle) << "still turning";
    EXPECT_EQ(Field(After(240), kCrosshair, "Image", "color"), usable) << "facing the wardrobe";
}

TEST_F(SandboxRunTest, TorchIsTakenAndFollowsItsHoldPoint) {
    EXPECT_FALSE(Field(After(270), "Torch", "HoldTorch", "work").get<bool>());
    for (int frames : {280, kFrames}) {
        const Json& dump = After(frames);
        EXPECT_TRUE(Field(dump, "Torch", "HoldTorch", "work").get<bool>()) << "after " << frames;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(Coordinate(dump, "Torch", axis),
                        Coordinate(dump, "Player Rig/Player/Main Camera/Torch Point", axis), 1e-3f)
                << "after " << frames;
        }
    }
}

TEST_F(SandboxRunTest, LadderIsClimbedOntoTheLedgeAndTheBsVolumeResetsItsTop) {
    const Json& climbing = After(400);
    EXPECT_TRUE(Field(climbing, kBody, "FirstPersonController", "climbing").get<bool>());
    EXPECT_EQ(Field(climbing, kBody, "FirstPersonController", "colMax").get<float>(), 4.0f);
    EXPECT_GT(Coordinate(climbing, kBody, 1), 2.0f);

    const Json& end = After(kFrames);
    EXPECT_NEAR(Coordinate(end, kBody, 1), 3.0f + 1.5f, 0.1f) << "standing on the ledge";
    EXPECT_LT(Coordinate(end, kBody, 2), -11.9f) << "past the bs volume";
    EXPECT_EQ(Field(end, kBody, "FirstPersonController", "colMax").get<float>(), -100.0f);
    EXPECT_FALSE(Field(end, kBody, "FirstPersonController", "climbing").get<bool>());
}

// Steps are heard while the body walks to the ladder and none while it stands turning, hides or climbs.
TEST_F(SandboxRunTest, FootstepsFollowTheWalkNotTheTurnsTheHidingOrTheClimb) {
    const auto steps = [](int frames) { return Field(After(frames), kBody, "Footsteps", "stepsTaken").get<int>(); };
    EXPECT_EQ(steps(340), 0) << "turning, hiding and leaving the wardrobe walk nowhere";
    EXPECT_GT(steps(380), 0) << "walking to the ladder";
    const Json& climbing = After(400);
    ASSERT_TRUE(Field(climbing, kBody, "FirstPersonController", "climbing").get<bool>());
    EXPECT_EQ(steps(390), steps(400)) << "no steps on the ladder";
}

}  // namespace
